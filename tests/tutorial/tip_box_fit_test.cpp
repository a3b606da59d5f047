// The shipped tip layouts (data/Tutorial/CommonHelpTip.xml, ArrowHelpTip.xml
// and ActionTip.xml) with the shipped tips' texts (Tutorial.xml) and the
// build's font: every text stays inside the box's pale inner panel and above
// the OK button, and the skip label stays on its strip right of its check box.
// The panels are those of data/Tutorial/tip_box.svg (340 x 160 inside the
// 360 x 180 box) and tip_box_skip.svg (its strip 340 x 36 wide, right of the
// box's centre by 170 at most).

#include <gtest/gtest.h>

#include "level_world_for_tips.h"
#include "resources/resource_manager.h"
#include "ui/anim_button.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

constexpr Float kPanelHalfWidth = 170.0f;
constexpr Float kPanelHalfHeight = 80.0f;

class ShippedTipBoxes : public TipsWorld
{
protected:
    std::string tutorialXml() const override
    {
        return UnitBaseTest::sourceData("Tutorial/Tutorial.xml");
    }
    void beforeStart() override
    {
        TipsWorld::beforeStart();
        for (const char* layout :
             {"Tutorial/CommonHelpTip.xml", "Tutorial/ArrowHelpTip.xml", "Tutorial/ActionTip.xml"})
            world.writeData(layout, UnitBaseTest::sourceData(layout));
    }
};

TEST_F(ShippedTipBoxes, EveryTipsTextStaysInsideItsBoxAboveTheOk)
{
    running();
    cTutorialManager& tutorial = freshManager();
    const Vector2 at(400.0f, 300.0f);
    for (const char* layout :
         {"Tutorial/CommonHelpTip.xml", "Tutorial/ArrowHelpTip.xml", "Tutorial/ActionTip.xml"})
    {
        SCOPED_TRACE(layout);
        auto* view = new cCommonHelpTip(nullptr);
        view->loadXML(getResourceManager()->getXML(layout));
        view->setTextMultiplier(-1.0f);
        view->setTextInterlinear(-1.0f);
        view->startup(at, WString());
        cTextButton* ok = view->getOkButton();
        // The action tip has no OK: its text may use the panel's whole height.
        const Float floor = ok->getSize().y > 1.0f ? ok->getPosition().y - ok->getSize().y / 2.0f
                                                   : at.y + kPanelHalfHeight;
        Int texts = 0;
        for (Int tip = 0; tip < kTipsCount; ++tip)
        {
            const WString& text = tutorial.getTipData(eTips(tip)).text;
            if (text.empty())
                continue;
            ++texts;
            SCOPED_TRACE(text.toString().c_str());
            view->getText()->setText(text, true);
            const Vector2 size = view->getText()->getTextSize();
            const Vector2 middle = view->getText()->getPosition();
            EXPECT_LE(size.x / 2.0f, kPanelHalfWidth - 4.0f) << "wider than the panel";
            EXPECT_GE(middle.y - size.y / 2.0f, at.y - kPanelHalfHeight) << "above the panel";
            EXPECT_LE(middle.y + size.y / 2.0f, floor) << "down to the OK or the panel's foot";
        }
        EXPECT_GT(texts, 40);
        // The skip label, on its strip right of its check box.
        cTextLine* label = view->getSkipTutorText();
        cCheckButton* box = view->getStopTutorBtn();
        const Float left = label->getPosition().x - label->getWidth() / 2.0f;
        EXPECT_GE(left, box->getPosition().x + box->getSize().x / 2.0f)
            << label->getText().toString().c_str() << " reaches its check box";
        EXPECT_LE(left + label->getWidth(), at.x + kPanelHalfWidth - 4.0f)
            << label->getText().toString().c_str() << " runs off its strip";
        delete view;
    }
}

}  // namespace
