/*
 * Turns position text into numbers and cell numbers into text. The reader first marks out by hand
 * how far a number reaches, then converts just that stretch.
 */
#include "board/tags.h"

#include <cctype>
#include <cstdlib>

namespace board {

namespace {
// Compares characters directly, so the locale plays no part and a negative char is simply no
// digit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}

double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point: "5." and ".5" are numbers, while "-" and "." read
    // as 0.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // The exponent counts only with a digit in it: "2e3x" gives 2000, "2e+" gives 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    const std::string number(text.substr(start, i - start));
    return std::strtod(number.c_str(), nullptr);
}

std::string cellText(int cell) { return std::to_string(cell); }

} // namespace board
