#pragma once
// Uploads one local file to an FTP server, passive mode and binary transfer, on libcurl.
// The upload window sets the four properties, then calls connect, setDirectory, sendFile and
// disconnect; each step answers false on failure and leaves the reason in lastError.
#include <cstdint>
#include <functional>
#include <string>

typedef void CURL;  // libcurl's easy handle, kept opaque here

namespace corvanta {

// Whether the FTP connections are encrypted (explicit TLS, "AUTH TLS"). Try asks for TLS on both the
// login (control) and the file's (data) connection; when the server refuses TLS for the file
// ("PROT P"), on the login only; when it refuses TLS altogether ("AUTH TLS"), plain FTP, and that
// only when the caller's check allows it. No other failure leads to a weaker step. Require asks for
// TLS on both and refuses a server that will not give it before the file is sent (and, when the
// server has no TLS at all, before the user name and password are sent). Off never asks.
enum class FtpTls { Try, Require, Off };

// What the logged-on connection's TLS protects, as libcurl guarantees it for what it was asked:
// Both the login and the file, the Login only (the file goes in clear), or None (plain FTP).
enum class FtpProtection { None, Login, Both };

class FtpClient {
public:
    // The Status event: "Connected to ...", "Current Directory: ...", "Bytes Transferred: n",
    // "Transfer Complete: n Bytes Total". Raised on the caller's thread.
    using StatusHandler = std::function<void(const std::string&)>;
    // Asked under Try before the logon that would send the user name and password in clear, the
    // server having refused TLS: empty goes on; any other text ends connect with that text as
    // lastError and nothing sent. Without a check, Try never logs on in clear.
    using ClearLogonCheck = std::function<std::string()>;

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    const std::string& username() const { return username_; }
    void setUsername(const std::string& value) { username_ = value; }
    // Never shown, logged or put into a status or error text by this class.
    const std::string& password() const { return password_; }
    void setPassword(const std::string& value) { password_ = value; }
    const std::string& server() const { return server_; }
    void setServer(const std::string& value) { server_ = value; }
    // 0 means the FTP service's default port, 21.
    std::int32_t port() const { return port_; }
    void setPort(std::int32_t value) { port_ = value; }
    FtpTls tls() const { return tls_; }
    void setTls(FtpTls value) { tls_ = value; }
    // A file of the certificates trusted for TLS in place of the system's (a server signed by a
    // private authority); empty: the system's.
    void setCaFile(const std::string& path) { caFile_ = path; }
    // What TLS protects on the logged-on connection; None when not connected.
    FtpProtection protection() const { return protection_; }

    void setStatusHandler(StatusHandler handler) { status_ = std::move(handler); }
    void setClearLogonCheck(ClearLogonCheck check) { clearLogonCheck_ = std::move(check); }
    // Whether the server took TLS for the login in the last connect: a logon got as far as the
    // user name under TLS, whether or not the connect then succeeded.
    bool loginTookTls() const { return loginTookTls_; }

    // Logs on to the server (closing an earlier connection first), with the TLS the setting asks
    // for; under Try it steps down only as the server refuses TLS, never on any other failure.
    bool connect();
    void disconnect();
    // Makes the folder the current remote folder; it must exist.
    bool setDirectory(const std::string& path);
    // Uploads the file in 1000-byte blocks; an empty remote name becomes the local file's name
    // and is handed back. An empty file is refused and nothing is created on the server.
    bool sendFile(const std::string& localPath, std::string& remoteName);

    // The text of the last failure; a later success does not clear it.
    const std::string& lastError() const { return lastError_; }

    static constexpr int kBlockSize = 1000;
    static constexpr int kDefaultPort = 21;

private:
    struct Upload;
    bool logOn(long useSsl, int& code);
    bool perform(const std::string& remotePath, Upload* upload, int* codeOut = nullptr);
    bool setUrl(const std::string& remotePath);
    void storeCurlError(int code);
    void raiseStatus(const std::string& text) const;
    void noteServerLine(std::string line);
    void noteCommand(const char* data, std::size_t size);
    friend struct FtpCallbacks;

    std::string username_;
    std::string password_;
    std::string server_;
    std::int32_t port_ = 0;
    FtpTls tls_ = FtpTls::Try;
    std::string caFile_;
    StatusHandler status_;
    ClearLogonCheck clearLogonCheck_;

    CURL* curl_ = nullptr;       // the logged-on connection lives in this handle's cache
    std::string directory_;      // the current remote folder; empty is the login folder
    std::string lastError_;
    std::string reply_;          // the server's last response, for error texts
    bool replyComplete_ = true;
    std::string lastCommand_;    // the word of the last command sent (never its argument)
    FtpProtection protection_ = FtpProtection::None;
    long useSsl_ = 0;            // what the logon in progress asked for (CURLOPT_USE_SSL)
    bool loginTookTls_ = false;
    char errorBuffer_[256] = {};
};

}  // namespace corvanta
