// The man page and --help of both programs name the same options: an option added to one
// and not the other fails here.
#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "e2e/PipedChild.h"
#include "support/TempFolder.h"

namespace {

// A dash counts as part of a word, so the second dash of "--size" or the one in "read-only" does
// not start an option. The cast keeps bytes above 127 from reaching isalnum as negative values,
// which is undefined.
bool wordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Every "--name" and "-h" that starts a word.
std::set<std::string> optionsIn(const std::string& text) {
    std::set<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-' || (i > 0 && wordChar(text[i - 1]))) continue;
        // The letter must end the word: "-h," counts, "-help" does not.
        if (text.compare(i, 2, "-h") == 0 && (i + 2 == text.size() || !wordChar(text[i + 2]))) {
            found.insert("-h");
        } else if (text.compare(i, 2, "--") == 0 && i + 2 < text.size() &&
                   std::islower(static_cast<unsigned char>(text[i + 2]))) {
            std::size_t end = i + 2;
            // Only lower-case letters and dashes belong to a name, so "--size=WxH" gives "--size".
            while (end < text.size() &&
                   (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-'))
                ++end;
            found.insert(text.substr(i, end - i));
            i = end;
        }
    }
    return found;
}

// The troff source between two section headings, with "\-" as the "-" it prints.
std::string manSection(const std::string& from, const std::string& to) {
    std::ifstream in(std::filesystem::path(WORDPETS_SOURCE_DIR) / "packaging/man/wordpets.6");
    std::string page((std::istreambuf_iterator<char>(in)), {});
    // Dropping the backslash leaves the dash at `at`, so the search goes on from there: "\-\-size"
    // becomes "--size".
    for (auto at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at))
        page.erase(at, 1);
    const auto a = page.find(".SH " + from);
    const auto b = page.find(".SH " + to, a);
    EXPECT_NE(a, std::string::npos) << from;
    EXPECT_NE(b, std::string::npos) << to;
    // The checks above do not stop the function, so a missing first heading must return early, as
    // substr would throw on npos. A missing second heading takes the rest of the page.
    return a == std::string::npos ? "" : page.substr(a, b - a);
}

std::string help(const std::string& binary) {
    wp::test::TempFolder dir("help");
    std::string out;
    EXPECT_EQ(wp::e2e::runToEnd({binary, "--help"}, out, dir / "log"), 0) << out;
    return out;
}

}  // namespace

TEST(ManPageTest, ListsTheOptionsThatHelpPrints) {
    const std::set<std::string> game = optionsIn(help(WORDPETS_BINARY));
    EXPECT_EQ(optionsIn(manSection("OPTIONS", "KEYS")), game);
    // Two empty sets would compare equal, so a few known options must be there too.
    EXPECT_TRUE(game.count("--size") && game.count("-h") && game.count("--version"));

    const std::set<std::string> services = optionsIn(help(WORDPETS_SERVICES_BINARY));
    EXPECT_EQ(optionsIn(manSection("WORDPETS-SERVICES", "FILES")), services);
    EXPECT_TRUE(services.count("--host") && services.count("--version"));
}
