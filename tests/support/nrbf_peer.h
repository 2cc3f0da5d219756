// The Mono peer of the save-format tests (mono/), as the build found it. Without mcs or mono
// there is none, and the tests that need it skip and say why.
#pragma once

#include <string>

#include "run_command.h"

#ifndef GLOW_NRBF_MONO_PEER
#define GLOW_NRBF_MONO ""
#define GLOW_NRBF_MONO_PEER ""
#endif

namespace glow::test {

inline bool HasNrbfPeer() { return *GLOW_NRBF_MONO_PEER != '\0'; }

// `arguments` go to the shell as they are: the caller quotes them.
inline CommandResult RunNrbfPeer(const std::string& arguments) {
  return RunCommand(Quoted(GLOW_NRBF_MONO) + " " + Quoted(GLOW_NRBF_MONO_PEER) + " " + arguments);
}

}  // namespace glow::test
