#pragma once
#include "platform/runtime/HugePages.h"

namespace import {

// Large buffers of the readers are backed by huge pages where the system allows.
using platform::AdviseHugePages;

}  // namespace import
