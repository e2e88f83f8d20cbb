#pragma once
#include <string>

// Simulated seconds as the runs' report lines print them: fixed, two decimals ("6.43").
std::string secondsText(double value);
