#pragma once

#include <string>

/// Drops the brackets around every piece that is an identifier. A "[" without a later "]" stays.
void kxRemoveUnneededBrackets(std::u16string& text);
