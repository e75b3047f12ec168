#pragma once

#include "platform/core/AppContext.hpp"

// A test's own app, current from the fixture's construction to its end: every state the
// engine and the game keep between frames (clock, random numbers, screen, input, pad,
// store, analytics, run flags, managers...) starts as on a fresh installation and goes
// with the test. Declare it first in a fixture, so it outlives what the test makes in it.
struct OwnApp {
    AppContext context;
    AppContext::Use inApp{context};
};
