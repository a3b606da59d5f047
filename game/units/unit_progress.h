#pragma once
// The progress bar the game puts over a unit at work, over the unit an
// action serves, as a product's thermometer and as the HUD's stars and goal
// bars. An inverse bar shows the remainder: it stores maximum − shown, so a
// rising value empties it. An optional "Substrate" picture under the bar
// (placed relative to it in the layout) moves, turns and mirrors with it.
//
// getValue and setValue speak in shown values; the stored value is the
// base's getCurrentValue. The shown value always ends within 0..maximum.

#include "ui/progress_float.h"

class cUnitProgress : public Engine::cProgressFloat
{
public:
    cUnitProgress(Engine::cView* _parent, Engine::Bool _inverse);
    // The copy gets a substrate of its own when the source has one.
    cUnitProgress(const cUnitProgress& _other);
    ~cUnitProgress() noexcept(false) override;

    // The bar, then "Substrate"; an inverse bar turns the loaded value into
    // the shown one.
    void loadXML(Engine::iXML* _xml_doc) override;
    void setInverceX(const Engine::Bool& _v) override;
    virtual void setBarAngle(Engine::Float _angle);
    // The stored value is clamped into 0..max; the shown value is then held
    // at max when it would exceed it.
    virtual void setMaxValue(Engine::Float _max);
    // Above the maximum (or not a number): the maximum.
    virtual void setValue(Engine::Float _value);
    virtual Engine::Float getValue() const;

    Engine::Bool isInverse() const { return m_inverse; }
    Engine::cPicture* getSubstrate() const { return m_substrate; }

private:
    Engine::cPicture* m_substrate = nullptr;
    Engine::Bool m_inverse = false;
};
