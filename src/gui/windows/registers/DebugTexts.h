#pragma once

// The register window's texts are the session's, shared with the browser page.
#include "session/DebugTexts.h"
