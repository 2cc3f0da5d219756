#pragma once
// A hidden gate on a map: a row of buttons, each bound to `clicked` with its own letter;
// entering the right sequence opens the intro. A wrong press starts the entry over.
#include <string>

#include "engine/scene/behaviour.h"

class GoIn : public glow::Behaviour {
 public:
  std::string goInString;       // the code; empty, the gate never opens
  std::string goInStringCheck;  // the presses so far

  static void Describe(glow::ClassBuilder<GoIn>& c);

  void clicked(const std::string& press);
};
