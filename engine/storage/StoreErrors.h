#pragma once
// Where the stores' error lines go. Normally the log; on a thread that captures them (the
// background writer), into a text that the capturing code hands to the main thread, which owns
// the log and its sinks.
//
//   engine::StoreErrorCapture capture;          // on the writer thread, around one commit
//   store->SetInt("Level", 4);                  // a failure's line lands in capture.text()
//
// Captures nest: the innermost one on the thread takes the lines.

#include <string>
#include <string_view>

namespace engine {

// Logs `line` as an error, or adds it to this thread's innermost capture.
void ReportStoreError(std::string_view line);

class StoreErrorCapture {
public:
    StoreErrorCapture();
    ~StoreErrorCapture();
    StoreErrorCapture(const StoreErrorCapture&) = delete;
    StoreErrorCapture& operator=(const StoreErrorCapture&) = delete;

    // The captured lines, joined by "; ".
    const std::string& text() const { return text_; }

private:
    friend void ReportStoreError(std::string_view line);
    std::string text_;
    StoreErrorCapture* outer_;
};

}  // namespace engine
