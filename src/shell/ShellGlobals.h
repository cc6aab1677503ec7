#pragma once

// The shell's own state.
namespace shell {

inline bool gTemplateLoaded = false;  // a template was read since start-up

}  // namespace shell
