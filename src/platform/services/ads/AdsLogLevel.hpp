#pragma once

// How much the network says about itself: None keeps it quiet except for its errors,
// Debug reports what it does (initialising, loading, showing), Verbose adds every
// notification it sends.
enum class AdsLogLevel { None, Debug, Verbose };
