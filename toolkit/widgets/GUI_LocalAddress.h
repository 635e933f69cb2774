#pragma once
// The computer's own IPv4 address, learnt by connecting a UDP socket towards
// an outside address (connecting a UDP socket sends nothing; it only makes
// the system pick the route and with it the local address).
#include <string>

// Dotted form; "0.0.0.0" when it cannot be learnt.
std::string GUI_GetIP();

// Seams: where the probe aims, and a replacement for the whole lookup
// (null restores the socket probe). Tests never send a packet.
void GUI_SetLocalAddressProbeTarget(const std::string& ipv4, int port);
std::string GUI_GetLocalAddressProbeTarget();
using GUI_LocalAddressFunction = std::string (*)();
void GUI_SetLocalAddressFunction(GUI_LocalAddressFunction function);
