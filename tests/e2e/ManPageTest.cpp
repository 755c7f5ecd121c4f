// The man page and --help of both programs name the same options: an option added to one
// and not the other fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "e2e/PipedChild.h"
#include "support/TempFolder.h"

namespace {

std::set<std::string> optionsIn(const std::string& text) {
    static const std::regex option(R"((^|[^\w-])(-h|--[a-z][a-z-]*))");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        found.insert((*it)[2]);
    return found;
}

// The troff source between two section headings, with "\-" as the "-" it prints.
std::string manSection(const std::string& from, const std::string& to) {
    std::ifstream in(std::filesystem::path(WORDPETS_SOURCE_DIR) / "packaging/man/wordpets.6");
    std::string page((std::istreambuf_iterator<char>(in)), {});
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const auto a = page.find(".SH " + from);
    const auto b = page.find(".SH " + to, a);
    EXPECT_NE(a, std::string::npos) << from;
    EXPECT_NE(b, std::string::npos) << to;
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
    EXPECT_TRUE(game.count("--size") && game.count("-h") && game.count("--version"));

    const std::set<std::string> services = optionsIn(help(WORDPETS_SERVICES_BINARY));
    EXPECT_EQ(optionsIn(manSection("WORDPETS-SERVICES", "FILES")), services);
    EXPECT_TRUE(services.count("--host") && services.count("--version"));
}
