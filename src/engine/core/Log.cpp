/*
 * Sends each line to one replaceable sink, or to stderr when none is set, and then to the
 * observers. LogCapture installs itself as the sink and puts the previous one back when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace wp {
namespace {
Log::Sink& sink() {
    // Built on first use, so other static initialisers can already log.
    static Log::Sink s;
    return s;
}
std::map<int, Log::Sink>& observers() {
    static std::map<int, Log::Sink> o;
    return o;
}
}  // namespace

void Log::write(std::string_view line) {
    if (sink()) {
        sink()(line);
    } else {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    for (auto& [id, o] : observers()) o(line);
}

Log::Sink Log::setSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

int Log::addObserver(Sink s) {
    static int next = 1;
    observers()[next] = std::move(s);
    return next++;
}

void Log::removeObserver(int id) {
    observers().erase(id);
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace wp
