/*
 * The one settings instance and a reference bound to its host.
 */
#include "engine/net/NetworkEndpoints.h"

NetworkEndpoints networkEndpoints;

std::string& contenServer = networkEndpoints.contentServer;
