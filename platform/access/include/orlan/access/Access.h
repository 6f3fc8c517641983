#pragma once

// Everything of the desktop database host layer in one include.
#include "orlan/access/HostCommandLine.h"
#include "orlan/access/HostProcess.h"
#include "orlan/access/RunningDocuments.h"
