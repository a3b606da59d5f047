#pragma once
// A picture that shows value / maximum: its quad and its texture are cut
// back from one side in proportion, so that it seems to fill from the
// opposite side. Side 0 cuts from the left, 1 from the right, 2 from the
// top, 3 from the bottom; any other side draws the whole picture. An
// optional lid picture (child element "Lid") rides on the middle of the cut
// edge. The value is kept within 0 and the maximum, and a bar whose maximum
// is not above 0 is empty.

#include "ui/picture.h"

namespace Engine
{

class cProgressFloat : public cPicture
{
public:
    explicit cProgressFloat(cView* _parent);
    // Copies the lid as well, placed under the copy.
    cProgressFloat(const cProgressFloat& _other);
    ~cProgressFloat() noexcept(false) override;

    // The picture, "ProgressMaxValue", "ProgressCurrentValue", "Side" (absent:
    // 0) and the lid.
    void loadXML(iXML* _xml_doc) override;
    // The single sprite of the cut quad.
    void makeTransform() override;

    virtual UInt& getSide() { return m_side; }
    // Shows at the next rebuild.
    virtual void setSide(const UInt& _side) { m_side = _side; }

    void setMaxValue(Float _max);
    Float getMaxValue() const { return m_max_value; }
    void setValue(Float _value);
    // The stored value, as "ProgressCurrentValue" loads it.
    Float getCurrentValue() const { return m_value; }
    Float getValue() const { return m_value; }
    cPicture* getLid() const { return m_lid; }
    // Rebuilds the bar at once and moves the lid.
    void progressChanged();

protected:
    Float m_max_value = 100.0f;
    Float m_value = 0.0f;
    UInt m_side = 2;
    cPicture* m_lid = nullptr;
};

}  // namespace Engine
