#include "core/ftp_client.h"

#include <curl/curl.h>

#include <QFile>
#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>
#include <string_view>

namespace corvanta {

namespace {

// The Internet client library's own defaults: a dead server or a stalled transfer ends the step
// with an error instead of blocking the upload window for ever.
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kResponseTimeoutSeconds = 60;
constexpr long kStallSeconds = 60;
constexpr std::size_t kMaxMessageLength = 255;

const char* const kNotConnected = "Not connected to an FTP server";
const char* const kEmptyFile = "Attempting to send an empty file";
const char* const kShortRead = "Input past end of file";
const char* const kTlsRefused =
    "The FTP server does not offer an encrypted (TLS) connection, which the FTP settings require. "
    "The user name and password were not sent.";
const char* const kClearLogonRefused =
    "The FTP server refused encryption (TLS): the user name, the password and the file were not sent.";
const char* const kFileTlsRefused =
    "The FTP server does not encrypt (TLS) the connection that carries the file, which the FTP settings "
    "require. The file was not sent.";

// What libcurl guarantees once it has logged on with each CURLOPT_USE_SSL it is asked for: with
// CURLUSESSL_ALL both connections are under TLS or the logon fails, with CURLUSESSL_CONTROL the
// login is and the data connection is asked to stay clear ("PROT C").
struct TlsStep {
    long useSsl;
    FtpProtection protection;
};
constexpr TlsStep kBoth{CURLUSESSL_ALL, FtpProtection::Both};
constexpr TlsStep kLoginOnly{CURLUSESSL_CONTROL, FtpProtection::Login};
constexpr TlsStep kPlain{CURLUSESSL_NONE, FtpProtection::None};

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string escaped(CURL* curl, const std::string& text) {
    char* e = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

bool isFinalReplyLine(const std::string& line) {
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
           std::isdigit(static_cast<unsigned char>(line[1])) &&
           std::isdigit(static_cast<unsigned char>(line[2])) && (line.size() == 3 || line[3] == ' ');
}

}  // namespace

// One upload in progress: the local file and the running total of bytes handed to the server.
struct FtpClient::Upload {
    const FtpClient* client = nullptr;
    QFile file;
    qint64 length = 0;
    qint64 total = 0;
    std::string readError;
    std::exception_ptr statusError;  // an exception must not unwind through libcurl
};

struct FtpCallbacks {
    // Only the server's replies are kept; of the commands sent (the password among them) only the
    // command's word is looked at.
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        if (type == CURLINFO_HEADER_IN)
            static_cast<FtpClient*>(self)->noteServerLine(std::string(data, size));
        else if (type == CURLINFO_HEADER_OUT)
            static_cast<FtpClient*>(self)->noteCommand(data, size);
        return 0;
    }

    // Hands the file to libcurl in blocks of at most 1000 bytes, read straight into libcurl's
    // buffer, and reports each whole block.
    static size_t read(char* buffer, size_t size, size_t count, void* data) {
        auto& up = *static_cast<FtpClient::Upload*>(data);
        const qint64 remaining = up.length - up.total;
        if (remaining <= 0)
            return 0;
        const qint64 restOfBlock = FtpClient::kBlockSize - up.total % FtpClient::kBlockSize;
        const qint64 want = std::min({remaining, restOfBlock, static_cast<qint64>(size * count)});
        const qint64 got = up.file.read(buffer, want);
        if (got != want) {
            up.readError = got < 0 ? up.file.errorString().toStdString() : kShortRead;
            return CURL_READFUNC_ABORT;
        }
        up.total += got;
        if (up.total % FtpClient::kBlockSize == 0) {
            try {
                up.client->raiseStatus("Bytes Transferred: " + std::to_string(up.total));
            } catch (...) {
                up.statusError = std::current_exception();
                return CURL_READFUNC_ABORT;
            }
        }
        return static_cast<size_t>(got);
    }
};

FtpClient::FtpClient() = default;

FtpClient::~FtpClient() { disconnect(); }

bool FtpClient::connect() {
    disconnect();
    loginTookTls_ = false;
    const std::string earlierError = lastError_;  // a refusal that a later step got past is no failure
    // Under Try the next step follows from what the server refused (libcurl's CURLE_USE_SSL_FAILED):
    // "PROT P" refused, the login went under TLS, so the login only; "AUTH TLS" refused, plain FTP,
    // which sends the password in clear and so is the caller's to allow.
    const TlsStep* step = tls_ == FtpTls::Off ? &kPlain : &kBoth;
    for (;;) {
        if (tls_ == FtpTls::Try && step == &kPlain) {
            const std::string refusal = clearLogonCheck_ ? clearLogonCheck_() : kClearLogonRefused;
            if (!refusal.empty()) {
                lastError_ = refusal;
                return false;
            }
        }
        int code = CURLE_OK;
        if (logOn(step->useSsl, code)) {
            protection_ = step->protection;
            lastError_ = earlierError;
            raiseStatus("Connected to " + server_);
            return true;
        }
        const bool refusedForTheFile = lastCommand_ == "PROT";
        disconnect();
        if (tls_ != FtpTls::Try || code != CURLE_USE_SSL_FAILED || step == &kPlain)
            return false;
        step = step == &kBoth && refusedForTheFile ? &kLoginOnly : &kPlain;
    }
}

// One logon with the given CURLOPT_USE_SSL on a new handle; code is libcurl's answer.
bool FtpClient::logOn(long useSsl, int& code) {
    initCurlOnce();
    curl_ = curl_easy_init();
    if (!curl_) {
        code = CURLE_FAILED_INIT;
        storeCurlError(code);
        return false;
    }
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
    // A server that refuses what is asked for ends the logon: "AUTH TLS" before USER and PASS,
    // "PROT P" before anything is transferred.
    curl_easy_setopt(curl_, CURLOPT_USE_SSL, useSsl);
    useSsl_ = useSsl;
    curl_easy_setopt(curl_, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    if (!caFile_.empty())
        curl_easy_setopt(curl_, CURLOPT_CAINFO, caFile_.c_str());
    // Credentials never go into the URL, so no error text can carry them.
    if (!username_.empty()) {
        curl_easy_setopt(curl_, CURLOPT_USERNAME, username_.c_str());
        curl_easy_setopt(curl_, CURLOPT_PASSWORD, password_.c_str());
    }
    // Passive mode (EPSV, else PASV) and binary transfer (TYPE I).
    curl_easy_setopt(curl_, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(curl_, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl_, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(curl_, CURLOPT_TRANSFERTEXT, 0L);
    // One CWD with the folder exactly as the caller gave it, as a change of folder sends it.
    curl_easy_setopt(curl_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl_, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutSeconds);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // The debug callback runs only in verbose mode; it keeps the server's replies for error texts.
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &FtpCallbacks::debug);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &FtpCallbacks::read);

    // Logging on: connect, (AUTH TLS,) USER, PASS, (PBSZ, PROT,) PWD; the control connection stays
    // in the handle's cache and serves the later steps.
    return perform("", nullptr, &code);
}

void FtpClient::disconnect() {
    if (curl_) {
        curl_easy_cleanup(curl_);  // sends QUIT and closes the connection
        curl_ = nullptr;
    }
    directory_.clear();
    lastCommand_.clear();
    protection_ = FtpProtection::None;
}

bool FtpClient::setDirectory(const std::string& path) {
    if (!curl_) {
        lastError_ = kNotConnected;
        return false;
    }
    // A relative folder is taken from the current one, as a change of folder on the server does.
    const std::string target =
        directory_.empty() || (!path.empty() && path.front() == '/') ? path : directory_ + "/" + path;
    if (!perform(escaped(curl_, target) + "/", nullptr))
        return false;
    directory_ = target;
    raiseStatus("Current Directory: " + path);
    return true;
}

bool FtpClient::sendFile(const std::string& localPath, std::string& remoteName) {
    if (remoteName.empty())
        remoteName = localPath.substr(localPath.find_last_of('/') + 1);

    Upload up;
    up.client = this;
    up.file.setFileName(QString::fromStdString(localPath));
    if (!up.file.open(QIODevice::ReadOnly)) {
        lastError_ = up.file.errorString().toStdString();
        return false;
    }
    up.length = up.file.size();
    if (up.length == 0) {
        lastError_ = kEmptyFile;
        return false;
    }
    if (!curl_) {
        lastError_ = kNotConnected;
        return false;
    }

    const std::string name = escaped(curl_, remoteName);
    const bool ok = perform(directory_.empty() ? name : escaped(curl_, directory_) + "/" + name, &up);
    if (up.statusError)
        std::rethrow_exception(up.statusError);
    if (!ok) {
        if (!up.readError.empty())
            lastError_ = up.readError;
        return false;
    }
    up.file.close();
    raiseStatus("Transfer Complete: " + std::to_string(up.total) + " Bytes Total");
    return true;
}

// Runs one request on the connection: with an upload it stores the file under remotePath,
// without one it only logs on and changes to the folder that remotePath ends in.
bool FtpClient::perform(const std::string& remotePath, Upload* upload, int* codeOut) {
    if (!setUrl(remotePath)) {
        if (codeOut) *codeOut = CURLE_URL_MALFORMAT;
        return false;
    }
    if (upload) {
        curl_easy_setopt(curl_, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload->length));
    } else {
        curl_easy_setopt(curl_, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    }
    curl_easy_setopt(curl_, CURLOPT_READDATA, upload);
    errorBuffer_[0] = '\0';
    reply_.clear();
    replyComplete_ = true;
    const CURLcode code = curl_easy_perform(curl_);
    if (codeOut) *codeOut = code;
    if (code == CURLE_OK)
        return true;
    storeCurlError(code);
    return false;
}

// The URL is built from its parts, so that a server name cannot reshape it; the path arrives
// percent-encoded and libcurl decodes it (refusing control characters) before the CWD and STOR.
bool FtpClient::setUrl(const std::string& remotePath) {
    std::string host = server_;
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";  // a bare IPv6 address
    const std::string port = std::to_string(port_ == 0 ? kDefaultPort : port_);
    const std::string path = "/" + remotePath;

    CURLU* url = curl_url();
    char* text = nullptr;
    CURLUcode rc = url ? CURLUE_OK : CURLUE_OUT_OF_MEMORY;
    if (rc == CURLUE_OK)
        rc = curl_url_set(url, CURLUPART_SCHEME, "ftp", 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url, CURLUPART_HOST, host.c_str(), 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url, CURLUPART_PORT, port.c_str(), 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url, CURLUPART_PATH, path.c_str(), 0);
    if (rc == CURLUE_OK)
        rc = curl_url_get(url, CURLUPART_URL, &text, 0);
    if (rc == CURLUE_OK)
        curl_easy_setopt(curl_, CURLOPT_URL, text);
    curl_free(text);
    curl_url_cleanup(url);
    if (rc != CURLUE_OK) {
        lastError_ = std::to_string(CURLE_URL_MALFORMAT) + ": " + curl_url_strerror(rc);
        return false;
    }
    return true;
}

// "code: message", and when the server refused with a reply of its own, a carriage return and
// that reply, the way the old client's extended error carried the server's response.
void FtpClient::storeCurlError(int code) {
    if (code == CURLE_USE_SSL_FAILED) {
        // Refused at "PROT P": the login went under TLS, the file would not have.
        lastError_ = std::to_string(code) + ": " + (lastCommand_ == "PROT" ? kFileTlsRefused : kTlsRefused);
        return;
    }
    std::string message = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(code));
    if (message.size() > kMaxMessageLength)
        message.resize(kMaxMessageLength);
    lastError_ = std::to_string(code) + ": " + message;
    if (replyComplete_ && !reply_.empty() && (reply_.front() == '4' || reply_.front() == '5'))
        lastError_ += '\r' + reply_;
}

void FtpClient::noteServerLine(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (replyComplete_)
        reply_ = line;
    else
        reply_ += "\r\n" + line;
    replyComplete_ = isFinalReplyLine(line);
}

void FtpClient::noteCommand(const char* data, std::size_t size) {
    const std::string_view line(data, size);
    lastCommand_ = std::string(line.substr(0, line.find_first_of(" \r\n")));
    // Asked for TLS, libcurl sends the user name only over an established TLS connection.
    if (lastCommand_ == "USER" && useSsl_ != CURLUSESSL_NONE)
        loginTookTls_ = true;
}

void FtpClient::raiseStatus(const std::string& text) const {
    if (status_)
        status_(text);
}

}  // namespace corvanta
