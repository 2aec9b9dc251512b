// The lifecycle table (tests/lifecycle/cases.txt) read and run through a front-end W:
// the core alone (core_tests) and the window (gui_tests); tests/browser runs it through
// the page. W offers the table's steps and checks:
//   open(name, criteria or nullptr)  answers(buttons)  paths(names)  city(p)  setStart,
//   setTarget, setStudent(text)  loadRoute(chosen, file, bytes)  addVersion(file, bytes)
//   quit()  startRecovery()  kill()  offer()  plantCopy(bytes)  clear()
//   questions() messages() mapName() saved(name) scaleShown() priced() records()
//   segments() student() versions()
#pragma once

#include "core/model/notifier.h"
#include "core/model/records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace korvalin {

namespace lifecycle {

// The match is case-sensitive, and an empty part is found in every text, so a check given no part
// passes here.
inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct TCase {
    std::string name;
    // A step holds at least its command, as runLifecycle reads s[0] unasked.
    std::vector<std::vector<std::string>> steps;  // each a command and its arguments
};

// A line's tokens: blanks part them, double quotes hold blanks, \r and \n are line ends.
inline std::vector<std::string> tokens(const std::string& line) {
    // For example, student "Jana \"N\"" gives two tokens: student, then a NUL mark followed by
    // Jana "N".
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string t;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the token; any character but r and n stands for itself.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char c = line[++i];
                    t += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
                } else {
                    t += line[i];
                }
            }
            // Steps over the closing quote. If the quote was never closed, i passes the end of the
            // line and the outer loop stops.
            ++i;
            // The mark also keeps "" as a token, which becomes an empty argument once readCases
            // takes the mark off.
            t.insert(0, 1, '\0');  // quoted: never a name
        } else {
            // Here quotes and backslashes are plain characters: only a blank ends the token.
            for (; i < line.size() && line[i] != ' '; ++i) t += line[i];
        }
        out.push_back(t);
    }
    return out;
}

// The cases of the file, their names given by "let" put in.
inline std::vector<TCase> readCases(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    // Names hold from their "let" down to the end of the file, across cases.
    std::map<std::string, std::string> names;
    std::vector<TCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("case ", 0) == 0) {
            // The name is the rest of the line as written, not split into tokens.
            cases.push_back({line.substr(5), {}});
            continue;
        }
        std::vector<std::string> t = tokens(line);
        // Starts at 1, so a command is never replaced by a name's value.
        for (size_t i = 1; i < t.size(); ++i) {
            if (!t[i].empty() && t[i][0] == '\0') {
                t[i].erase(0, 1);
            } else if (const auto n = names.find(t[i]); n != names.end() && !(t[0] == "let" && i == 1)) {
                // The value of a "let" is replaced too, but not the name it defines, so a name can
                // be given anew. After let a 5 and let b a, b is 5 and stays so if a changes
                // later.
                t[i] = n->second;
            }
        }
        if (t[0] == "let") {
            names[t[1]] = t[2];
        } else if (!cases.empty()) {
            // A step above the first case belongs to none and is dropped.
            cases.back().steps.push_back(t);
        }
    }
    EXPECT_FALSE(cases.empty()) << path;
    return cases;
}

inline TButton button(const std::string& name) {
    static const std::map<std::string, TButton> buttons{
        {"All", TButton::All},       {"NoToAll", TButton::NoToAll}, {"Discard", TButton::Discard},
        {"Cancel", TButton::Cancel}, {"None", TButton::None},       {"Yes", TButton::Yes},
        {"No", TButton::No}};
    const auto b = buttons.find(name);
    EXPECT_NE(b, buttons.end()) << name;
    // EXPECT_NE does not stop the test, so an unknown name must not reach b->second.
    return b == buttons.end() ? TButton::None : b->second;
}

}  // namespace lifecycle

// Runs one case's steps; a check that fails names its step.
template <class W>
void runLifecycle(W& w, const lifecycle::TCase& k) {
    using lifecycle::has;
    // The answer of the latest loadRoute, addVersion or quit, kept over the steps between until a
    // "result" step checks it.
    bool result = false;
    for (const std::vector<std::string>& s : k.steps) {
        const std::string& c = s[0];
        // A missing argument reads as an empty string; index 0 is the command.
        const auto arg = [&](size_t i) { return i < s.size() ? s[i] : std::string(); };
        const auto rest = [&](size_t from) { return std::vector<std::string>(s.begin() + long(from), s.end()); };
        // Lives to the end of this turn of the loop, so a failure raised inside W's own calls
        // names the step too.
        SCOPED_TRACE(c + " " + arg(1));
        if (c == "open") {
            // "-" means no criteria. Any other step needs its third token, since s[2] is read
            // directly; the pointer is into the case's own string, which outlives the call.
            w.open(arg(1), arg(2) == "-" ? nullptr : s[2].c_str());
        } else if (c == "answers") {
            std::vector<TButton> b;
            for (const std::string& a : rest(1)) b.push_back(lifecycle::button(a));
            w.answers(b);
        } else if (c == "paths") {
            w.paths(rest(1));
        } else if (c == "city") {
            w.city({std::stoi(arg(1)), std::stoi(arg(2))});
        } else if (c == "start") {
            w.setStart(arg(1));
        } else if (c == "target") {
            w.setTarget(arg(1));
        } else if (c == "student") {
            w.setStudent(arg(1));
        } else if (c == "loadRoute") {
            result = w.loadRoute(arg(1), arg(2), arg(3));
        } else if (c == "addVersion") {
            result = w.addVersion(arg(1), arg(2));
        } else if (c == "quit") {
            result = w.quit();
        } else if (c == "startRecovery") {
            w.startRecovery();
        } else if (c == "kill") {
            w.kill();
        } else if (c == "offer") {
            w.offer();
        } else if (c == "plantCopy") {
            w.plantCopy(arg(1));
        } else if (c == "clear") {
            w.clear();
        } else if (c == "result") {
            // Any argument but "true" expects false.
            EXPECT_EQ(result, arg(1) == "true");
        } else if (c == "questions") {
            // The whole list must match in order; the command alone expects no questions.
            EXPECT_EQ(w.questions(), rest(1));
        } else if (c == "question") {
            const size_t i = std::stoul(arg(1));
            // Indices count from 0. A failed ASSERT leaves runLifecycle, so the case's remaining
            // steps are not run, where an EXPECT would go on to read past the end.
            ASSERT_LT(i, w.questions().size());
            EXPECT_TRUE(has(w.questions()[i], arg(2))) << w.questions()[i];
        } else if (c == "messages") {
            EXPECT_EQ(w.messages().size(), std::stoul(arg(1)));
        } else if (c == "message") {
            ASSERT_FALSE(w.messages().empty());
            // Only the last message is looked at.
            EXPECT_TRUE(has(w.messages().back(), arg(1))) << w.messages().back();
        } else if (c == "map") {
            EXPECT_EQ(w.mapName(), arg(1));
        } else if (c == "saved") {
            EXPECT_TRUE(has(w.saved(arg(1)), arg(2))) << w.saved(arg(1));
        } else if (c == "notSaved") {
            // Passes on an empty text as well, so it does not show that anything was saved.
            EXPECT_FALSE(has(w.saved(arg(1)), arg(2))) << w.saved(arg(1));
        } else if (c == "scale") {
            EXPECT_EQ(w.scaleShown(), arg(1));
        } else if (c == "priced") {
            EXPECT_EQ(w.priced(), std::pair(std::stoi(arg(1)), std::stoi(arg(2))));
        } else if (c == "records") {
            EXPECT_EQ(w.records(), std::stoi(arg(1)));
        } else if (c == "segments") {
            EXPECT_EQ(w.segments(), std::stoi(arg(1)));
        } else if (c == "studentIs") {
            EXPECT_EQ(w.student(), arg(1));
        } else if (c == "versions") {
            EXPECT_EQ(w.versions(), std::stoi(arg(1)));
        } else {
            // A mistyped command fails the test, but the steps after it still run.
            ADD_FAILURE() << "no such step: " << c;
        }
    }
}

}  // namespace korvalin
