#include "tessal/Terminal.h"

#include <histedit.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <new>
#include <string_view>

namespace tessal::command {
namespace {

constexpr int kHistorySize = 1000;

volatile std::sig_atomic_t interrupted = 0;

/// While it lives, Ctrl-C breaks off a read instead of ending the process and its models.
class InterruptCatcher {
public:
    InterruptCatcher() {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = [](int) { interrupted = 1; };
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptCatcher() { sigaction(SIGINT, &previous_, nullptr); }
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

private:
    struct sigaction previous_ {};
};

const char* prompt(EditLine* /*editor*/) { return ">> "; }

/// The prompt stays on the screen when the values are sent elsewhere.
std::FILE* screen() { return isatty(STDOUT_FILENO) ? stdout : stderr; }

EditLine* createEditor() {
    // libedit decodes by the locale, and statements are UTF-8 whatever that says.
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    return el_init("tessal", stdin, screen(), stderr);
}

}  // namespace

Terminal::Terminal() : history_(history_init(), history_end), editor_(createEditor(), el_end) {
    if (!history_ || !editor_) throw std::bad_alloc();
    HistEvent event;
    history(history_.get(), &event, H_SETSIZE, kHistorySize);
    history(history_.get(), &event, H_SETUNIQUE, 1);
    el_set(editor_.get(), EL_HIST, history, history_.get());
    el_set(editor_.get(), EL_PROMPT, prompt);
    el_set(editor_.get(), EL_EDITOR, "emacs");
    el_set(editor_.get(), EL_SIGNAL, 1);
}

std::optional<std::string> Terminal::readLine() {
    const char* typed = nullptr;
    while (!typed) {
        const InterruptCatcher catcher;
        int length = 0;
        typed = el_gets(editor_.get(), &length);
        if (!typed) std::fputc('\n', screen());
        if (!typed && !interrupted) return {};
    }
    std::string line = typed;
    if (line.ends_with('\n')) line.pop_back();
    HistEvent event;
    if (!line.empty()) history(history_.get(), &event, H_ENTER, line.c_str());
    return line;
}

}  // namespace tessal::command
