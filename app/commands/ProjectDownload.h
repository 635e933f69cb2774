#pragma once
// A project given as a URL of the content server ("http://<server>/<path>"):
// the open command, the recent files and the command line accept such a URL
// where they accept a project file.
#include <string>

class wkBuffer;

// Fetches the URL's path from the content server (its host and port are the
// settings of NetworkEndpoints) into body, blocking the frame; false (logged)
// for a URL of another host, a failed request or a reply that is not 2xx.
bool PES_DownloadProject(const std::string& url, wkBuffer& body);
