// The shipped award tip (data/Awards/AwardTip.xml over tip_back.svg) with
// every shipped award's tip text (Awards.xml) and the build's font: the text
// and, for an award not yet obtained, its progress line stay inside the
// tip's body, the progress line below the text. The body is the panel less
// its lug, which the tip mirrors to either edge: 14 px off each.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "award_views_world.h"
#include "support/test_paths.h"

using namespace Engine;
using namespace AwardViewsTest;

namespace
{

constexpr Float kLugHeight = 14.0f;
constexpr Float kSideMargin = 8.0f;

class ShippedAwardTip : public AwardViews
{
protected:
    void beforeStart() override
    {
        AwardViews::beforeStart();
        const std::string source = TestSupport::dataSource();
        world.writeData("Awards/AwardTip.xml",
                        GraphicsTest::readBytes(source + "/Awards/AwardTip.xml"));
        namespace fs = std::filesystem;
        const fs::path built(TestSupport::dataOut());
        for (const auto& entry : fs::directory_iterator(built / "Awards"))
            if (entry.path().extension() == ".png")
                world.writeData("Awards/" + entry.path().filename().string(),
                                GraphicsTest::readBytes(entry.path().string()));
        for (const char* name : {"Fonts/main.fnt", "Fonts/main.png"})
            world.writeData(name, GraphicsTest::readBytes((built / name).string()));
    }
    // The shipped Awards.xml, its Needs (the progress lines' totals) loaded.
    std::string shippedAwards()
    {
        const std::string awards =
            GraphicsTest::readBytes(TestSupport::dataSource() + "/Awards/Awards.xml");
        cXML needs(awards.data(), int(awards.size()));
        getAwardManager()->loadXML(&needs);
        return awards;
    }
};

TEST_F(ShippedAwardTip, EveryAwardsTextAndProgressStayInsideTheTip)
{
    cAwardTip* t = tip();
    t->enable();
    const std::string awards = shippedAwards();
    const std::regex entry(R"(<Award[ >][^]*?</Award>)");
    Int award = 0;
    for (std::sregex_iterator it(awards.begin(), awards.end(), entry), end; it != end;
         ++it, ++award)
    {
        SCOPED_TRACE(it->str().substr(0, 120));
        cAwardButton* btn = button(eAward(award), it->str());
        // At the room's middle the tip opens down and to the right.
        btn->setPosition(Vector2(400.0f, 300.0f));
        t->setShowing(btn);
        step();
        const Vector2 centre = t->getPosition();
        const Vector2 half = t->getSize() * 0.5f;
        const Float top = centre.y - half.y + kLugHeight;
        const Float bottom = centre.y + half.y - kLugHeight;
        const Vector2 size = t->getText()->getTextSize();
        const Vector2 middle = t->getText()->getPosition();
        EXPECT_LE(size.x / 2.0f, half.x - kSideMargin) << "wider than the tip";
        EXPECT_GE(middle.y - size.y / 2.0f, top) << "over the tip's upper edge";
        Float floor = bottom;
        cTextLine* progress = t->getProgressText();
        if (progress->isVisible())
        {
            const Float height = progress->getHeight();
            const Float line_top = progress->getPosition().y - height / 2.0f;
            EXPECT_LE(progress->getPosition().y + height / 2.0f, bottom)
                << progress->getText().toString().c_str() << " under the tip's lower edge";
            EXPECT_LE(progress->getWidth() / 2.0f, half.x - kSideMargin);
            floor = line_top;
        }
        EXPECT_LE(middle.y + size.y / 2.0f, floor) << "down to the progress line or the edge";
        t->setHiding(nullptr);
        run(1.0f);
    }
    EXPECT_EQ(award, kAwardsCount);
}

// Beside each award's button where the room lays it out (its Button's
// position in Awards.xml), the tip the button opens stays whole inside the
// 800 x 600 window.
TEST_F(ShippedAwardTip, EveryAwardsTipBesideItsButtonStaysInsideTheWindow)
{
    cAwardTip* t = tip();
    t->enable();
    const std::string awards = shippedAwards();
    const std::regex entry(R"(<Award[ >][^]*?</Award>)");
    const std::regex place(R"re(<Button [^>]*position="([-0-9.]+) ([-0-9.]+)")re");
    Int award = 0;
    for (std::sregex_iterator it(awards.begin(), awards.end(), entry), end; it != end;
         ++it, ++award)
    {
        const std::string xml = it->str();
        std::smatch found;
        ASSERT_TRUE(std::regex_search(xml, found, place)) << xml.substr(0, 120);
        const Vector2 at(std::stof(found[1].str()), std::stof(found[2].str()));
        cAwardButton* btn = button(eAward(award), xml);
        btn->setPosition(at);
        t->setShowing(btn);
        step();
        const Vector2 centre = t->getPosition();
        const Vector2 half = t->getSize() * 0.5f;
        EXPECT_TRUE(centre.x - half.x >= -0.5f && centre.y - half.y >= -0.5f &&
                    centre.x + half.x <= 800.5f && centre.y + half.y <= 600.5f)
            << "Awards/Awards.xml: award " << award << " at " << at.x << " " << at.y
            << ": the tip spans (" << centre.x - half.x << ", " << centre.y - half.y << ") to ("
            << centre.x + half.x << ", " << centre.y + half.y << ")";
        t->setHiding(nullptr);
        run(1.0f);
    }
    EXPECT_EQ(award, kAwardsCount);
}

}  // namespace
