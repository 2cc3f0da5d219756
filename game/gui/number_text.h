#pragma once
// How the game prints its numbers on screen: counts and points as whole numbers rounded
// down (never up: 987.9 points are 987), percentages rounded to the nearest whole number,
// and times in the shortest general form ("37.5", "500").
#include <string>

std::string FloorText(float value);
std::string RoundText(float value);
std::string GeneralText(float value);
