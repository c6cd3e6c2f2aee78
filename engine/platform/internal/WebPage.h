#pragma once
// The page's functions the platform's browser back-ends call (web/library.js).
extern "C" {
void snout_fetch_start(int id, const char* url, const char* headers, double timeoutMs, double maxBytes, int follow);
void snout_fetch_abort(int id);
int snout_open_tab(const char* url);
int snout_online();
void snout_sync_data_folder();
}
