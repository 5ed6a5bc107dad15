/*
 * Keeps the texts in one map made on first use; setting a format replaces its earlier text, and
 * reading an unknown format adds no entry.
 */
#include "host/Clipboard.h"

#include <map>

namespace pf::clipboard {

namespace {

std::map<std::u16string, std::u16string>& texts() {
    static std::map<std::u16string, std::u16string> byFormat;
    return byFormat;
}

}  // namespace

void setClipboardData(const std::u16string& format, std::u16string text) { texts()[format] = std::move(text); }

std::u16string getClipboardData(const std::u16string& format) {
    const auto found = texts().find(format);
    return found == texts().end() ? std::u16string() : found->second;
}

}  // namespace pf::clipboard
