#pragma once

#include <string>

/// The clipboard. It lives in the process and holds one text for each format name.
namespace pf::clipboard {

/// The texts of other formats stay.
void setClipboardData(const std::u16string& format, std::u16string text);

/// Empty when the format holds nothing.
std::u16string getClipboardData(const std::u16string& format);

}  // namespace pf::clipboard
