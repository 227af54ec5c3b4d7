// The Info window on a fake window: its text, its one window in the stored
// place and size, the text box filling it, and closing.
#include "FakeViews.h"
#include "program/InfoWindow.h"

#include <gtest/gtest.h>

#include <span>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The help text's lines.
constexpr int kLineCount = 26;

// FNV-1a, 64 bits: a text's every character in one number.
std::uint64_t fnv1a(const std::string &text)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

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
    // Every line as the window has always shown it, spaces and spelling
    // included, held by its hash rather than by a second copy of the text
    // (program/InfoWindow.cpp has the one).
    EXPECT_EQ(fnv1a(text), 0xd6de7de62b8e47e8u);
    EXPECT_EQ(lines.front(), " INFO SCREEN  ");
    EXPECT_EQ(lines.back(), " -example: for AZERTY-layout press Q to get A");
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

// The text box filling the window at every size is the Info contract's
// (tests/contract/, run on the fake in test_contract.cpp).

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
