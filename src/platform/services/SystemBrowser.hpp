#pragma once

#include <string>
#include <vector>

// Opens web pages in the system's browser (SDL_OpenURL). Headless runs and tests set it
// to record instead, so they never start a browser; what would have opened is kept.
class SystemBrowser {
public:
    // Returns false, with a warning naming the page, when the system cannot open it.
    static bool Open(const std::string& url);
    static void SetRecording(bool recording);
    // The pages asked for while recording, oldest first.
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();

private:
    static bool& Recording();
};
