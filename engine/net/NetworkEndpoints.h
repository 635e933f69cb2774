#pragma once
// Where the program talks to: the content server, the stick and the internet
// probe, with the limits of every blocking request. All of them are
// settings: the command line and tests point them elsewhere (tests at a
// server on 127.0.0.1).
#include <string>

struct NetworkEndpoints {
    // Content server: "resource.ini", archives, listings, thumbnails, designs.
    std::string contentServer = "content.vornshop.com";
    int contentPort = 80;
    // The stick on its own Wi-Fi network.
    std::string stickAddress = "192.168.8.1";
    int stickStoragePort = 8080;  // mount, unmount, version, delete, upload
    int stickRpcPort = 80;        // JSON-RPC at "/ubus"
    std::string stickUser = "vorn";
    std::string stickPassword = "vornstick";  // the device's factory password
    // Internet probe: a plain TCP connect.
    std::string probeHost = "content.vornshop.com";
    int probePort = 80;

    // Limits, in seconds.
    int stickRequestSeconds = 10;   // every stick request, connect included
    int indexRequestSeconds = 60;   // "resource.ini" and other blocking content requests
    int probeSeconds = 3;           // the internet probe
    int downloadStallSeconds = 60;  // a download with no progress for this long fails
    int urlLoaderSeconds = 60;      // a URL loader request without its own time-out
    int archiveSeconds = 900;       // a whole resource archive download, however it trickles
    // The whole start-up update (probe, index, archives) of a batch
    // conversion: past it the conversion goes on with what is installed.
    int batchUpdateSeconds = 20;

    // The largest resource archive taken, in bytes; a larger one is refused.
    long long archiveMaxBytes = 64LL * 1024 * 1024;

    // A PEM file of trusted certificates for https; empty uses the system's.
    std::string caFile;
};

extern NetworkEndpoints networkEndpoints;

// The content server's host name under its historical name.
extern std::string& contenServer;
