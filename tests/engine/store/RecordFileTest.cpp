/*
 * Saves records with RecordFile and loads them back, then feeds it files it must refuse. A record
 * names its members in a fields() template that calls a visitor with each key and a reference to
 * the member, and that list decides what the file holds and in which order. A load returns an
 * empty optional both for a missing file and for one that does not fit the record, but only the
 * second is logged and moved to a ".corrupt-1" name. Floats are compared by their bits, because a
 * round trip must not change even the sign of a zero.
 */
#include "engine/store/RecordFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/FullDisk.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

using test::FullDisk;
using test::TempFolder;
using Names = std::vector<std::string>;

// Field order is deliberately not alphabetical, to show it is kept.
struct Vitals {
    // Stored in the file as its "type" and compared on loading, so changing this text makes files
    // saved earlier unreadable as this record.
    static constexpr const char* recordType = "Vitals";
    float health = 0.0f;
    std::int32_t level = 0;
    bool awake = false;
    std::string name;
    template <class V>
    void fields(V& v) {
        // The order of these calls is the order of the keys in the file, and a file lacking one of
        // them or holding another key is refused.
        v("health", health);
        v("level", level);
        v("awake", awake);
        v("name", name);
    }
};

// Has no recordType because it is only saved as an element of a Board's list, not as a file of its
// own.
struct Pin {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::string name;
    template <class V>
    void fields(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
        v("name", name);
    }
};

// Covers both kinds of list: one whose elements are records with fields of their own, and one of
// plain integers.
struct Board {
    static constexpr const char* recordType = "Board";
    std::vector<Pin> pins;
    std::vector<std::int32_t> scores;
    template <class V>
    void fields(V& v) {
        v("pins", pins);
        v("scores", scores);
    }
};

// Comparing with == would take -0.0f and 0.0f for the same number; their bits differ. The copy
// through memcpy is the defined way to read a float's bytes as an integer.
std::uint32_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(RecordFile, ScalarFieldsComeBackExactlyInDeclarationOrder) {
    using Lim = std::numeric_limits<float>;
    // The floats are ones a careless text form would lose: 0.1f has no exact binary value, 1e-38f
    // and denorm_min() lie below the normal range, and infinity has no JSON number. The levels
    // include both ends of the int32 range, and one name needs escapes for its quotes and newline.
    const std::vector<Vitals> cases = {
        {0.1f, 1, true, "coda"},
        {-0.0f, std::numeric_limits<std::int32_t>::min(), false, ""},
        {1e-38f, std::numeric_limits<std::int32_t>::max(), true, "\xc3\xbc \"q\"\n"},
        {Lim::denorm_min(), -7, false, "x"},
        {Lim::max(), 0, true, "y"},
        {-Lim::infinity(), 3, false, "z"},
    };
    for (const Vitals& saved : cases) {
        SCOPED_TRACE(saved.health);
        TempFolder dir;
        const auto file = dir / "playerInfo.dat";
        LogCapture log;
        ASSERT_TRUE(RecordFile::save(file, saved));
        std::optional<Vitals> loaded = RecordFile::load<Vitals>(file);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(bitsOf(loaded->health), bitsOf(saved.health));
        EXPECT_EQ(loaded->level, saved.level);
        EXPECT_EQ(loaded->awake, saved.awake);
        EXPECT_EQ(loaded->name, saved.name);
        EXPECT_TRUE(log.lines().empty());

        // Loading would succeed whatever the order of the keys, so it is checked in the raw text.
        const std::string text = TempFolder::get(file);
        EXPECT_LT(text.find("\"health\""), text.find("\"level\""));
        EXPECT_LT(text.find("\"level\""), text.find("\"awake\""));
        EXPECT_LT(text.find("\"awake\""), text.find("\"name\""));
    }
}

TEST(RecordFile, NestedListsKeepTheirOrderAndASaveReplacesTheFile) {
    TempFolder dir;
    const auto file = dir / "sticker.dat";
    ASSERT_TRUE(RecordFile::save(file, Board{{{1.5f, -2.25f, 0.1f, "star"}}, {9}}));
    // More pins but no scores: if the save merged with the first file instead of replacing it, the
    // 9 would still be there.
    Board two{{{1.5f, -2.25f, 0.1f, "star"}, {0.0f, 7.68f, -1.0f, "moon"}}, {}};
    ASSERT_TRUE(RecordFile::save(file, two));

    std::optional<Board> loaded = RecordFile::load<Board>(file);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->pins.size(), 2u);
    EXPECT_EQ(loaded->pins[0].name, "star");
    EXPECT_EQ(bitsOf(loaded->pins[0].z), bitsOf(0.1f));
    EXPECT_EQ(loaded->pins[1].name, "moon");
    EXPECT_EQ(bitsOf(loaded->pins[1].y), bitsOf(7.68f));
    EXPECT_TRUE(loaded->scores.empty());
    EXPECT_EQ(dir.names(), Names{"sticker.dat"});
}

TEST(RecordFile, AMissingFileIsAbsentQuietlyAndIsNotCreated) {
    TempFolder dir;
    LogCapture log;
    EXPECT_FALSE(RecordFile::load<Vitals>(dir / "playerInfo.dat"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(dir.names().empty());
}

TEST(RecordFile, AFileOfAnotherRecordTypeIsSetAsideWholeBeforeTheNextSaveCanWriteOverIt) {
    TempFolder dir;
    const auto file = dir / "playerInfo.dat";
    // A Board is saved under the name the Vitals are loaded from, so the file is well formed and
    // only its type is wrong.
    ASSERT_TRUE(RecordFile::save(file, Board{{{1, 2, 3, "star"}}, {}}));
    const std::string before = TempFolder::get(file);

    LogCapture log;
    EXPECT_FALSE(RecordFile::load<Vitals>(file));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("it holds a Board, not a Vitals"));
    EXPECT_EQ(dir.names(), Names{"playerInfo.dat.corrupt-1"});
    // The name is free again by now, so this save makes a new file and cannot destroy the Board.
    ASSERT_TRUE(RecordFile::save(file, Vitals{}));
    EXPECT_TRUE(RecordFile::load<Vitals>(file));
    EXPECT_EQ(TempFolder::get(dir / "playerInfo.dat.corrupt-1"), before);
    EXPECT_TRUE(RecordFile::load<Board>(dir / "playerInfo.dat.corrupt-1"));
}

TEST(RecordFile, CorruptTornOrForeignFilesAreSetAsideAndReadAsAbsent) {
    // Puts the given fields inside a valid header, so a case built with it is wrong in its fields
    // alone.
    auto vitals = [](const std::string& fields) {
        return R"({"format": "wordpets-record", "version": 1, "type": "Vitals", "fields": {)" +
               fields + "}}";
    };
    // Floats are stored as text and integers as numbers, which is why a bare 1.0 for "health" is
    // refused below.
    const std::string good = R"("health": "1", "level": 2, "awake": true, "name": "n")";
    auto board = [](const std::string& pins) {
        return R"({"format": "wordpets-record", "version": 1, "type": "Board", "fields": )"
               R"({"pins": )" +
               pins + R"(, "scores": []}})";
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool isBoard;
    };
    // Each entry breaks one rule. The torn file stops at byte 60, right after "Vitals" in the
    // header; 2147483648 is one more than the largest int32; the length 8 keeps the junk's leading
    // null byte, which would otherwise leave an empty string.
    const std::vector<Case> cases = {
        {"empty file", "", false},
        {"binary junk", std::string("\0\x7f\xff junk", 8), false},
        {"torn", vitals(good).substr(0, 60), false},
        {"foreign JSON", R"({"health": 1, "level": 2})", false},
        {"preferences file", R"({"format": "wordpets-preferences", "version": 1, "values": {}})",
         false},
        {"newer version", R"({"format": "wordpets-record", "version": 9, "type": "Vitals"})",
         false},
        {"no type", R"({"format": "wordpets-record", "version": 1, "fields": {}})", false},
        {"missing field", vitals(R"("health": "1", "level": 2, "awake": true)"), false},
        {"extra field", vitals(good + R"(, "mana": 3)"), false},
        {"float as number", vitals(R"("health": 1.0, "level": 2, "awake": true, "name": "n")"),
         false},
        {"int out of range",
         vitals(R"("health": "1", "level": 2147483648, "awake": true, "name": "n")"), false},
        {"int with fraction", vitals(R"("health": "1", "level": 2.5, "awake": true, "name": "n")"),
         false},
        {"list is not a list", board(R"({"x": "1"})"), true},
        {"bad list element", board(R"([{"x": "1", "y": "2", "z": "3", "name": 4}])"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir / "record.dat";
        TempFolder::put(file, c.bytes);
        LogCapture log;
        // The record type is a template argument, fixed when compiling, so the flag has to choose
        // between two calls.
        EXPECT_FALSE(c.isBoard ? RecordFile::load<Board>(file).has_value()
                               : RecordFile::load<Vitals>(file).has_value());
        EXPECT_EQ(log.lines().size(), 1u);
        // Each case has a fresh folder, so the number is 1 every time.
        EXPECT_EQ(dir.names(), Names{"record.dat.corrupt-1"});
        EXPECT_EQ(TempFolder::get(dir / "record.dat.corrupt-1"), c.bytes);
    }
    // The well-formed versions of the documents above do read.
    TempFolder dir;
    TempFolder::put(dir / "v.dat", vitals(good));
    TempFolder::put(dir / "b.dat", board(R"([{"x": "1", "y": "2", "z": "3", "name": "s"}])"));
    // Without this check, a mistake in the two helpers would make the cases above fail to load for
    // the wrong reason.
    EXPECT_TRUE(RecordFile::load<Vitals>(dir / "v.dat"));
    EXPECT_TRUE(RecordFile::load<Board>(dir / "b.dat"));
}

TEST(RecordFile, AFailedSaveLeavesTheOldFile) {
    TempFolder dir;
    const auto file = dir / "playerInfo.dat";
    ASSERT_TRUE(RecordFile::save(file, Vitals{0.5f, 2, true, "old"}));
    LogCapture log;
    {
        FullDisk fullDisk;
        EXPECT_FALSE(RecordFile::save(file, Vitals{0.75f, 3, false, "new"}));
    }
    // The disk works again here; this save fails because of its content, as the byte 0xff cannot
    // occur in UTF-8 text. Each of the two failures logs one line.
    EXPECT_FALSE(RecordFile::save(file, Vitals{0.75f, 3, false, "not text \xff"}));
    EXPECT_EQ(log.lines().size(), 2u);
    std::optional<Vitals> loaded = RecordFile::load<Vitals>(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "old");
    EXPECT_EQ(dir.names(), Names{"playerInfo.dat"});
}

}  // namespace
}  // namespace wp
