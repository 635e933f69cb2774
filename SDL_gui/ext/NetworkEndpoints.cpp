/*
 * The single global endpoints object; contenServer is a reference to its contentServer field.
 */
#include "ext/NetworkEndpoints.h"

NetworkEndpoints networkEndpoints;

std::string& contenServer = networkEndpoints.contentServer;
