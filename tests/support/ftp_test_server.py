"""A throw-away FTP server for the FTP client tests, on 127.0.0.1 only.

Usage: ftp_test_server.py HOME_FOLDER USER   (the password comes from FTP_TEST_PASSWORD)
Prints "PORT <n>" once listening, then "CMD <command> <argument>" for every command received
(the password's argument left out), so that tests can see how the client talked to the server.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class LoggingHandler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        shown = "" if cmd == "PASS" or arg is None else " " + arg
        print("CMD " + cmd + shown, flush=True)
        super().pre_process_command(line, cmd, arg)


def main():
    home, user = sys.argv[1], sys.argv[2]
    logging.basicConfig(level=logging.ERROR)
    LoggingHandler.auth_failed_timeout = 0  # no pause after a wrong password
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, os.environ["FTP_TEST_PASSWORD"], home, perm="elradfmw")
    LoggingHandler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), LoggingHandler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
