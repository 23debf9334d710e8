#pragma once

namespace parkade {
class Application;
namespace browser {
class PageProbes;
}

// What the page's tests may ask of the running game: the scene, saved keys and how many wait
// for the next flush, where a widget is (its centre, its rectangle), every active widget with its
// text size, the UI canvas's size, a slider's value, the frame count, ads on screen and where an
// object stands. Answers are plain text; positions are canvas pixels, origin bottom-left.
void addGameProbes(browser::PageProbes& probes, Application& app);

}  // namespace parkade
