// The Info window on a fake window: its text, its one window in the stored
// place and size, the text box filling it, and closing.
#include "FakeViews.h"
#include "program/InfoWindow.h"

#include <gtest/gtest.h>

#include <span>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The help text line by line, as the window has always shown it.
const char *const kLines[] = {
    " INFO SCREEN  ",
    "",
    " Observe a Carbon atom-model in the sp3-hybridised state: arranged inside",
    " a regular Tetrahedron are 4 balloon-shaped Orbitals, also called as probability",
    " volumes, in which the free electrons are supposed to be. Classic atom theory ",
    " says that electrons can be at random anywhere within in the orbital volumes.",
    "",
    " Consider hypothetic electron-paths that spiral on the  surface ",
    " of each orbital. A remarkable 3D Curve with four 'arms' appears. ",
    " View this space Curve from different angles ",
    "",
    " -----------------------------------------------------------------------------",
    " The graphic approach:",
    " The center of the terahedron is fixed on the origin of a 3D axis system x,y,z.",
    " One edge of the Tetrahedron (-X,+X) is chosen parallel to x-axis, the ",
    " the opposite edge (-Y,+Y) is then parallel to the y-axis.",
    " The program uses sattelite view, where the observer  flies' around the",
    " object. The view position is set through the angles eye-inclination to z-axis ",
    " and eye-rotation around z-axis. The program starts in automatic (Movie) mode,",
    " but the user can experiment interactively. ",
    "",
    " -----------------------------------------------------------------------------",
    " To print the image, make a screen dump (Prt Sc-key), or you may use a ",
    " TSR memory dump routine. (you may need to update the DOS file Graphics.pro).",
    " Keyboard layouts other than Qwerty require the transposition of some keys",
    " -example: for AZERTY-layout press Q to get A",
};
constexpr int kLineCount = 26;

std::vector<std::string> split(const std::string &text, const std::string &by)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Lines are joined by their place, not by their text: a line that reads
// as the first one (and may be the same string in memory) still gets its
// line break.
TEST(InfoText, JoinsLinesByPlaceNotByText)
{
    const char *const same = "x";
    const char *const lines[] = {same, "", same, same};
    EXPECT_EQ(program::joinLines(lines), "x\r\n\r\nx\r\nx");
    EXPECT_EQ(program::joinLines(std::span<const char *const>{}), "");
}

TEST(InfoText, IsTheTwentySixLinesJoinedByCrLf)
{
    const std::string text = program::infoText();
    EXPECT_EQ(text.size(), 1472u);
    EXPECT_NE(text.back(), '\n');
    const std::vector<std::string> lines = split(text, "\r\n");
    ASSERT_EQ(lines.size(), std::size_t(kLineCount));
    for (int i = 0; i < kLineCount; ++i)
        EXPECT_EQ(lines[std::size_t(i)], kLines[i]) << "line " << i + 1;
    // No stray line breaks of another kind inside a line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kLineCount - 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), kLineCount - 1);
    const std::string rule = " " + std::string(77, '-');
    EXPECT_EQ(lines[11], rule);
    EXPECT_EQ(lines[21], rule);
}

class InfoTest : public ::testing::Test {
protected:
    fake::Toolkit toolkit;
    program::InfoWindow info{[this](program::InfoWindow &i) { return toolkit.makeInfo(i); }};
};

TEST_F(InfoTest, OpensOnceInItsStoredPlaceWithTheText)
{
    EXPECT_EQ(info.view(), nullptr) << "no window before the first press of Info";
    info.subShowInfo();
    ASSERT_NE(toolkit.info(), nullptr);
    fake::InfoView &view = *toolkit.info();
    EXPECT_TRUE(view.visible);
    // 6585 x 1605 twips of client, at 960, 4350 twips: 15 twips a pixel.
    EXPECT_EQ(view.client, (program::PixelSize{439, 107}));
    EXPECT_EQ(view.place.x, 64);
    EXPECT_EQ(view.place.y, 290);
    EXPECT_EQ(view.text, program::infoText());
    EXPECT_EQ(view.textBox, (program::PixelRect{0, 0, 439, 107}));

    for (int i = 0; i < 3; ++i)
        info.subShowInfo();
    EXPECT_EQ(toolkit.infos.size(), 1u);
    EXPECT_EQ(view.text, program::infoText());
    EXPECT_EQ(view.texts, 4) << "the text is put in afresh each time";
    EXPECT_EQ(view.fronts, 4) << "and the window brought to the front";
}

struct SizeRow {
    const char *name;
    int width, height;
};

std::ostream &operator<<(std::ostream &os, const SizeRow &row)
{
    return os << row.name;
}

const SizeRow kSizes[] = {
    {"VeryWide", 3000, 120},
    {"Narrow", 12, 300},
    {"High", 300, 2000},
    {"Low", 300, 6},
};

class InfoResizeTest : public InfoTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(InfoResizeTest, TextBoxFillsTheClientArea)
{
    const SizeRow &row = GetParam();
    info.subShowInfo();
    toolkit.info()->userResize(program::PixelSize{row.width, row.height});
    EXPECT_EQ(toolkit.info()->textBox, (program::PixelRect{0, 0, row.width, row.height}));
}

INSTANTIATE_TEST_SUITE_P(Info, InfoResizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_F(InfoTest, ClosingDiscardsItAndTheNextCallCreatesItAfresh)
{
    info.subShowInfo();
    fake::InfoView &first = *toolkit.info();
    first.userResize(program::PixelSize{50, 50});
    first.userClose();
    EXPECT_TRUE(first.disposed);
    EXPECT_EQ(info.view(), nullptr);

    info.subShowInfo();
    ASSERT_EQ(toolkit.infos.size(), 2u);
    fake::InfoView &second = *toolkit.info();
    EXPECT_TRUE(second.visible);
    EXPECT_EQ(second.client, (program::PixelSize{439, 107}));
    EXPECT_EQ(second.text, program::infoText());
}

} // namespace
