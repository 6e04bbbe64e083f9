#pragma once

namespace eng {

// Files the game writes must outlast the run. A desktop's file system keeps them as written;
// the browser build's data directory lives in the page's memory and is copied to the
// browser's storage when Commit is called, in the order of the calls.
namespace DurableFiles {

// Called when a write that must be kept (a save) has finished.
void Commit();

}  // namespace DurableFiles
}  // namespace eng
