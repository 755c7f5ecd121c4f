// Store files of every kind read only up to a size fitting the kind and a nesting depth no
// store needs: anything bigger or deeper is set aside unread, whoever made it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/RecordFile.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDocument.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

using test::TempFolder;

struct Counter {
    static constexpr const char* recordType = "Counter";
    std::int32_t count = 0;
    template <class V>
    void fields(V& v) {
        v("count", count);
    }
};

struct BigCounter : Counter {
    static constexpr const char* recordType = "BigCounter";
    static constexpr std::size_t maxFileBytes = 8u << 20;
};

// A store of one kind: its file, a small valid document, whether the store reads the value
// the document holds, and the size a file of it may have.
struct Kind {
    const char* name;
    const char* file;
    std::string document;
    std::function<bool(const TempFolder&)> readsValue;
    std::size_t limit;
};

template <class T>
Kind recordKind(const char* name, const char* file, std::size_t limit) {
    return {name, file,
            R"({"format": "wordpets-record", "version": 1, "type": ")" +
                std::string(T::recordType) + R"(", "fields": {"count": 3}})",
            [file](const TempFolder& d) {
                const auto r = RecordFile::load<T>(d / file);
                return r && r->count == 3;
            },
            limit};
}

std::vector<Kind> kinds() {
    return {
        {"preferences", PreferenceStore::fileName,
         R"({"format": "wordpets-preferences", "version": 1, "values": {"level": 3}})",
         [](const TempFolder& d) { return PreferenceStore(d.path()).getInt("level") == 3; },
         1u << 20},
        {"saves", SaveStore::fileName,
         R"({"format": "wordpets-savefile", "version": 1, "values": )"
         R"({"pet": {"type": "int32", "value": 3}}})",
         [](const TempFolder& d) { return SaveStore(d.path()).loadInt("pet") == 3; }, 1u << 20},
        recordKind<Counter>("a record", "counter.dat", 1u << 20),
        recordKind<BigCounter>("a record that may be big", "big.dat", 8u << 20),
    };
}

// The document padded with blanks to `size` bytes: still the same valid store.
std::string padded(const std::string& document, std::size_t size) {
    return document + std::string(size - document.size(), ' ');
}

TEST(StoreSizes, AFileUpToItsKindsSizeIsReadAndOneByteMoreIsSetAsideUnread) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        {
            TempFolder dir;
            TempFolder::put(dir / k.file, padded(k.document, k.limit));
            EXPECT_TRUE(k.readsValue(dir));
            EXPECT_EQ(dir.names(), std::vector<std::string>{k.file});
        }
        {
            TempFolder dir;
            const std::string bytes = padded(k.document, k.limit + 1);
            TempFolder::put(dir / k.file, bytes);
            LogCapture log;
            EXPECT_FALSE(k.readsValue(dir));
            EXPECT_TRUE(log.contains("holds " + std::to_string(k.limit + 1) +
                                     " bytes, more than the " + std::to_string(k.limit)));
            EXPECT_EQ(dir.names(), std::vector<std::string>{std::string(k.file) + ".corrupt-1"});
            EXPECT_EQ(TempFolder::get(dir / (std::string(k.file) + ".corrupt-1")), bytes);
        }
    }
}

TEST(StoreSizes, AFileNestedDeeperThanAnyStoreIsSetAsideBeforeItIsParsed) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        for (std::size_t depth : {33u, 200'000u}) {
            TempFolder dir;
            // The valid document with one more member, nested `depth` deep.
            std::string deep = k.document;
            deep.pop_back();
            deep +=
                R"(, "deep": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
            TempFolder::put(dir / k.file, deep);
            LogCapture log;
            EXPECT_FALSE(k.readsValue(dir));
            EXPECT_TRUE(log.contains("nested deeper than 32 levels"));
            EXPECT_EQ(dir.names(), std::vector<std::string>{std::string(k.file) + ".corrupt-1"});
        }
    }
}

TEST(StoreSizes, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        const char* text;
        int depth;
    };
    const Case cases[] = {
        {"", 0},
        {"3", 0},
        {"[]", 1},
        {R"({"a": [[1], {"b": {}}]})", 4},
        {R"("[[[{{{")", 0},
        {R"(["\"[[", "\\", []])", 2},
        {"]]]][", 1},  // stray closers are not negative depth
    };
    for (const Case& c : cases) EXPECT_EQ(StoreDocument::nestingDepth(c.text), c.depth) << c.text;
}

}  // namespace
}  // namespace wp
