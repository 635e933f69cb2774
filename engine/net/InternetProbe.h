#pragma once
// Whether the content side of the internet answers: a TCP connection to
// the probe server of NetworkEndpoints within its time limit (3 s).
#include <functional>

bool checkInternet();
// The same probe carried by the main loop's frames (HttpExchange.h): returns
// at once, and `done` runs from a later frame.
void checkInternetAsync(std::function<void(bool)> done);
