#pragma once
// Whether the content side of the internet answers: a TCP connection to
// the probe server of NetworkEndpoints within its time limit (3 s).
bool checkInternet();
