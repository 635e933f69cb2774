#pragma once
// A synchronous URL loader on libcurl: one call fetches a URL into memory or
// into a file and returns the status, the body and an error text. Only http
// and https (redirects too, at most five), certificates and host names
// verified, and a time limit on every request. A file is written only after
// a 2xx reply.
//
//   ofHttpResponse reply = ofLoadURL("https://127.0.0.1:8443/a.json");
//   if (reply.status == 200) use(reply.data);
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <boost/filesystem/path.hpp>

#include "engine/core/wkBuffer.h"

class ofHttpResponse;

class ofHttpRequest {
public:
    enum Method { GET, POST };

    ofHttpRequest();
    ofHttpRequest(const std::string& url, const std::string& name, bool saveTo = false);
    ofHttpRequest(const ofHttpRequest& other) = default;
    ofHttpRequest& operator=(const ofHttpRequest& other) = default;

    int getId() const { return id; }

    std::string url;
    std::string name;  // the file to write when saving, otherwise the URL
    bool saveTo = false;
    std::map<std::string, std::string> headers;
    std::string body;
    std::string contentType;
    std::function<void(const ofHttpResponse&)> done;  // never called: the loader is synchronous
    size_t timeoutSeconds = 0;                        // 0: the loader's default limit
    Method method = GET;

private:
    int id;
    static int nextID;
};

class ofHttpResponse {
public:
    ofHttpResponse() = default;
    ofHttpResponse(const ofHttpRequest& request, int status, const std::string& error)
        : request(request), status(status), error(error) {}

    operator wkBuffer&() { return data; }

    ofHttpRequest request;
    wkBuffer data;
    int status = 0;     // the HTTP status, or -1 after a transfer error
    std::string error;  // libcurl's text for the transfer error
};

class ofBaseURLFileLoader {
public:
    virtual ~ofBaseURLFileLoader() = default;
    virtual ofHttpResponse get(const std::string& url) = 0;
    virtual ofHttpResponse saveTo(const std::string& url, const boost::filesystem::path& path) = 0;
    virtual ofHttpResponse handleRequest(const ofHttpRequest& request) = 0;
};

class ofURLFileLoaderImpl : public ofBaseURLFileLoader {
public:
    ofURLFileLoaderImpl();
    ~ofURLFileLoaderImpl() override;
    ofURLFileLoaderImpl(const ofURLFileLoaderImpl&) = delete;
    ofURLFileLoaderImpl& operator=(const ofURLFileLoaderImpl&) = delete;

    ofHttpResponse get(const std::string& url) override;
    ofHttpResponse saveTo(const std::string& url, const boost::filesystem::path& path) override;
    ofHttpResponse handleRequest(const ofHttpRequest& request) override;

private:
    void* curl;  // CURL*
};

class ofURLFileLoader {
public:
    ofURLFileLoader();
    ofHttpResponse get(const std::string& url);
    ofHttpResponse saveTo(const std::string& url, const boost::filesystem::path& path);
    ofHttpResponse handleRequest(const ofHttpRequest& request);

private:
    std::shared_ptr<ofURLFileLoaderImpl> impl;
};

ofURLFileLoader& getFileLoader();
ofHttpResponse ofLoadURL(const std::string& url);
ofHttpResponse ofSaveURLTo(const std::string& url, const boost::filesystem::path& path);
ofHttpResponse ofSendHttpRequest(const ofHttpRequest& request);
