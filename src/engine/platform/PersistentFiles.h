#pragma once

namespace engine {

// Asks for what the game wrote to its save folder to reach permanent storage. Natively files
// are on disk once written and this does nothing; in the browser the save folder lives in memory
// and is copied to the browser's storage (IndexedDB) a few milliseconds later, one copy at a
// time: a request made while a copy runs is served by one more copy right after it.
void SyncPersistentFiles();

}  // namespace engine
