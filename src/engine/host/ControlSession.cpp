/*
 * Turns one line of text into calls on the ControlTarget and the outcome into one line of JSON.
 * reply() wraps handle(), which splits the line, compares the command word with each known one in
 * turn and checks the arguments before it touches the target. Between lines the session itself
 * keeps only quit_, which is set here and never cleared, so the caller has to look at
 * quitRequested() after an answer.
 */
#include "engine/host/ControlSession.h"

#include "engine/render/ui/InputField.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace wp {

namespace {

using Json = nlohmann::ordered_json;

// Names and log lines may hold bytes that are not UTF-8; they are replaced rather than
// allowed to throw.
std::string line(const Json& j) {
    // Indent -1 keeps the whole object on one line, as the protocol needs; a newline inside a
    // string comes out escaped.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string fail(const std::string& why) {
    Json j;
    j["ok"] = false;
    j["error"] = why;
    return line(j);
}

std::string okay() {
    return R"({"ok":true})";
}

// Takes the whole word or nothing: "1.5" passes, "1.5x" stops short of the end, and "inf" parses
// but is not finite. out may already be changed when this returns false.
bool parseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The words of a line, and the text after the command word as it stands (names and file
// names may hold spaces).
struct Line {
    std::string command;
    std::vector<std::string> args;
    std::string rest;
};

// For "click  Big  Door " the args are "Big" and "Door" while rest is "Big  Door": inner spaces
// survive, outer ones go. With nothing after the command word both stay empty.
Line split(const std::string& text) {
    Line l;
    std::istringstream in(text);
    in >> l.command;
    for (std::string w; in >> w;) l.args.push_back(w);
    const auto start = text.find_first_not_of(" \t");
    if (start != std::string::npos) {
        const auto after = text.find_first_of(" \t", start);
        if (after != std::string::npos) {
            const auto r = text.find_first_not_of(" \t", after);
            if (r != std::string::npos) {
                const auto last = text.find_last_not_of(" \t");
                l.rest = text.substr(r, last - r + 1);
            }
        }
    }
    return l;
}

}  // namespace

std::string ControlSession::handle(const std::string& raw) {
    std::string text = raw;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const Line l = split(text);
    const std::string& c = l.command;
    // A blank line is answered too, so a caller can count on one answer for each line sent.
    if (c.empty()) return fail("empty command");

    auto point = [&](Vec2& p, std::string& error) {
        if (l.args.size() != 2 || !parseFloat(l.args[0], p.x) || !parseFloat(l.args[1], p.y)) {
            error = c + " wants two numbers: " + c + " X Y";
            return false;
        }
        return true;
    };
    auto noArgs = [&] { return l.args.empty(); };

    if (c == "advance") {
        float s = 0;
        if (l.args.size() != 1 || !parseFloat(l.args[0], s) || s < 0)
            return fail("advance wants a number of seconds >= 0: advance S");
        // The limit itself passes: 3600 runs, 3601 is refused before any frame does.
        if (s > kMaxAdvance) return fail("advance takes at most 3600 seconds at a time");
        Json j;
        j["ok"] = true;
        j["t"] = target_.advance(s);
        return line(j);
    }
    if (c == "down" || c == "move" || c == "tap") {
        Vec2 p;
        std::string error;
        if (!point(p, error)) return fail(error);
        if (c == "down") {
            target_.pointerDown(p);
        } else if (c == "move") {
            target_.pointerMove(p);
        } else {
            target_.pointerDown(p);
            // The frame between press and release lets the game step once with the pointer held.
            target_.frame();
            target_.pointerUp();
        }
        return okay();
    }
    if (c == "up") {
        if (!noArgs()) return fail("up takes no arguments");
        target_.pointerUp();
        return okay();
    }
    if (c == "click") {
        if (l.rest.empty()) return fail("click wants an object name: click NAME");
        std::string error;
        auto aim = target_.aimClick(l.rest, error);
        if (!aim) return fail(error);
        target_.pointerDown(aim->point);
        target_.frame();
        target_.pointerUp();
        Json j;
        j["ok"] = true;
        // The aim was taken before the press, so this names what lay under the point then, even if
        // the frame has changed the scene since.
        j["hit"] = aim->hit;
        return line(j);
    }
    if (c == "key") {
        if (l.args.size() != 1) return fail("key wants one key name: key NAME");
        std::string error;
        bool quit = false;
        if (!target_.key(l.args[0], quit, error)) return fail(error);
        // Only ever raised, so a later key that does not quit cannot take back an earlier request.
        if (quit) quit_ = true;
        return okay();
    }
    if (c == "text") {
        // Everything after the one space that ends the command word, spaces included.
        const auto at = text.find(c) + c.size();
        // Cut from text because rest is trimmed: "text  hi" types " hi", with its leading space.
        // With nothing after the command word, at equals text.size() and the string stays empty.
        const std::string typed = at < text.size() ? text.substr(at + 1) : std::string();
        if (typed.empty()) return fail("text wants something to type: text STRING");
        InputField* field = InputField::focused();
        if (!field) return fail("no text field has the focus");
        field->typeText(typed);
        target_.frame();
        return okay();
    }
    if (c == "objects") {
        if (!noArgs()) return fail("objects takes no arguments");
        Json j;
        j["ok"] = true;
        j["objects"] = target_.objects();
        return line(j);
    }
    if (c == "trace") {
        if (!noArgs()) return fail("trace takes no arguments");
        Json j;
        j["ok"] = true;
        j["events"] = target_.trace();
        return line(j);
    }
    if (c == "screenshot" || c == "backdrop") {
        if (l.rest.empty()) return fail(c + " wants a file name: " + c + " FILE");
        std::string error;
        if (!target_.screenshot(l.rest, c == "screenshot", error)) return fail(error);
        return okay();
    }
    if (c == "quit") {
        if (!noArgs()) return fail("quit takes no arguments");
        quit_ = true;
        return okay();
    }
    return fail("unknown command '" + c + "'");
}

// Catches what derives from std::exception; whatever the command did before the throw stays done,
// and the next line runs on that state.
std::string ControlSession::reply(const std::string& line) {
    try {
        return handle(line);
    } catch (const std::exception& e) {
        Log::write(std::string("Host: command '") + line + "' failed: " + e.what());
        return fail(std::string("internal error: ") + e.what());
    }
}

}  // namespace wp
