"""A throw-away FTP server for the FTP client tests, on 127.0.0.1 only.

Usage: ftp_test_server.py HOME_FOLDER USER [tls|tls-optional|tls-login-only CERT_FOLDER]
(the password comes from FTP_TEST_PASSWORD). Prints "PORT <n>" once listening, then
"CMD <command> <argument>" for every command received (the password's argument left out), so that
tests can see how the client talked to the server. With "tls" the server speaks explicit TLS
(AUTH TLS) and refuses logon and transfers without it; its self-signed certificate for 127.0.0.1
is written to CERT_FOLDER/server.pem, which the client is to trust, and a certificate of another
key that signs nothing of the server's to CERT_FOLDER/other.pem. With "tls-optional" the server
offers TLS on both connections and takes plain FTP as well. With "tls-login-only" the
server takes AUTH TLS but refuses to protect the data connection ("PROT P", 536), and takes plain
FTP as well: the login can be encrypted, the file cannot.
"""
import datetime
import ipaddress
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def logging_handler(base):
    class LoggingHandler(base):
        def pre_process_command(self, line, cmd, arg):
            shown = "" if cmd == "PASS" or arg is None else " " + arg
            print("CMD " + cmd + shown, flush=True)
            super().pre_process_command(line, cmd, arg)

    return LoggingHandler


def self_signed_certificate(folder, file_name):
    # python3-cryptography, which python3-openssl (pyftpdlib's TLS) depends on.
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.utcnow()
    cert = (x509.CertificateBuilder().subject_name(name).issuer_name(name).public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(days=1)).not_valid_after(now + datetime.timedelta(days=2))
            .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), False)
            .add_extension(x509.BasicConstraints(ca=True, path_length=None), True)
            .sign(key, hashes.SHA256()))
    path = os.path.join(folder, file_name)
    with open(path, "wb") as f:
        f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.TraditionalOpenSSL,
                                  serialization.NoEncryption()))
        f.write(cert.public_bytes(serialization.Encoding.PEM))
    return path


def main():
    home, user = sys.argv[1], sys.argv[2]
    mode = sys.argv[3] if len(sys.argv) > 4 else "plain"
    tls = mode in ("tls", "tls-optional", "tls-login-only")
    logging.basicConfig(level=logging.ERROR)
    if tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class HandshakeFirstDTPHandler(TLS_DTPHandler):
            # libcurl begins the data connection's TLS handshake before it sends STOR; pyftpdlib's
            # data channel would take the early bytes for a disconnection and close.
            def readable(self):
                return self.receive or self._ssl_accepting

        class LoginOnlyHandler(TLS_FTPHandler):
            def ftp_PROT(self, line):
                if line.upper() == "P":
                    self.respond("536 PROT P not accepted: the data connection stays clear.")
                else:
                    super().ftp_PROT(line)

        login_only = mode == "tls-login-only"
        handler = logging_handler(LoginOnlyHandler if login_only else TLS_FTPHandler)
        handler.dtp_handler = HandshakeFirstDTPHandler
        handler.certfile = self_signed_certificate(sys.argv[4], "server.pem")
        self_signed_certificate(sys.argv[4], "other.pem")
        handler.tls_control_required = mode == "tls"
        handler.tls_data_required = mode == "tls"
    else:
        handler = logging_handler(FTPHandler)
    handler.auth_failed_timeout = 0  # no pause after a wrong password
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, os.environ["FTP_TEST_PASSWORD"], home, perm="elradfmw")
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
