/*
 * Formats through a string stream, so 6.4 becomes "6.40".
 */
#include "app/autoplay/SecondsText.h"

#include <ios>
#include <sstream>

std::string secondsText(double value) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    text << value;
    return text.str();
}
