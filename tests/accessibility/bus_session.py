#!/usr/bin/python3
"""Runs a program on an X server and an accessibility bus of its own and reads it the way a
screen reader does: through libatspi, from another process.

    bus_session.py --check NAME -- PROGRAM [ARGS...]
    bus_session.py --dump -- PROGRAM [ARGS...]      prints the program's tree and its events
    bus_session.py --dump --no-ready -- build/utilities/stowen/stowen
                                                    the same for a program as shipped

Each run starts its own Xvfb (the display number it picks itself, -displayfd), its own D-Bus
session with the AT-SPI bus that session activates (at-spi-bus-launcher, at-spi2-registryd),
registers for the events before the program starts (a program reads the registered events
only when it starts), and ends every process it started. Every wait is bounded and ends on
proof read from the bus, never on time alone.

The checks are the table CHECKS in bus_checks.py; each names what it asserts."""

import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The source tree stays as checked out: no compiled copy of bus_checks beside it.
sys.dont_write_bytecode = True

STARTUP_BOUND = 30.0  # seconds for the X server, the buses and the program to come up


class BusError(Exception):
    """The session could not be set up; says what is missing."""


def read_line(fd, bound, what):
    """Reads one line from a pipe, within `bound` seconds."""
    end = time.monotonic() + bound
    data = b""
    while not data.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0:
            raise BusError("no answer from " + what + " within %d s" % bound)
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        chunk = os.read(fd, 1)
        if not chunk:
            raise BusError(what + " ended before it answered")
        data += chunk
    return data.decode().strip()


class Session:
    """Xvfb, a D-Bus session and the AT-SPI bus, torn down in reverse order."""

    def __init__(self):
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="quarn-a11y-")
        os.chmod(self.folder, 0o700)
        self.log = open(os.path.join(self.folder, "session.log"), "wb")

    def spawn(self, argv, env=None, **kwargs):
        # Each in a session of its own, so that stop() ends it with what it started; and ended
        # when this process dies, as CTest kills a test that ran out of time, so that nothing is
        # left running (setpriv is util-linux's, on every Debian system).
        if shutil.which("setpriv") is not None:
            argv = ["setpriv", "--pdeathsig", "TERM", "--"] + list(argv)
        process = subprocess.Popen(argv, env=env, stderr=self.log, start_new_session=True,
                                   **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        for tool, package in (("Xvfb", "xvfb"), ("dbus-daemon", "dbus-daemon"),
                              ("/usr/libexec/at-spi-bus-launcher", "at-spi2-core")):
            if shutil.which(tool) is None:
                raise BusError("%s is missing (Debian package %s)" % (tool, package))
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                   stdout=subprocess.DEVNULL)
        os.close(write_end)
        display = ":" + read_line(read_end, STARTUP_BOUND, "Xvfb")
        os.close(read_end)

        env = dict(os.environ)
        env["DISPLAY"] = display
        env["XDG_RUNTIME_DIR"] = os.path.join(self.folder, "runtime")
        env["XDG_CONFIG_HOME"] = os.path.join(self.folder, "config")
        env.pop("AT_SPI_BUS_ADDRESS", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        os.makedirs(env["XDG_CONFIG_HOME"])
        read_end, write_end = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                    "--print-address=%d" % write_end], env=env, pass_fds=(write_end,),
                   stdout=subprocess.DEVNULL)
        os.close(write_end)
        env["DBUS_SESSION_BUS_ADDRESS"] = read_line(read_end, STARTUP_BOUND, "dbus-daemon")
        os.close(read_end)
        self.env = env
        # libatspi of this process finds the accessibility bus through the session bus.
        for key in ("DISPLAY", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME",
                    "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = env[key]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(timeout=10)
        self.log.close()

    def session_log(self):
        with open(os.path.join(self.folder, "session.log"), "rb") as log:
            return log.read().decode(errors="replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", help="the check of bus_checks.CHECKS to run")
    parser.add_argument("--dump", action="store_true", help="print the tree and the events")
    parser.add_argument("--no-ready", action="store_true",
                        help="the program says no 'ready' (a program as shipped): wait for "
                        "its first window on the bus instead")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program = [p for p in args.program if p != "--"]
    if not program or (args.check is None) == (not args.dump):
        parser.error("give --check NAME or --dump, then -- PROGRAM")

    session = Session()
    failed = True
    try:
        session.start()
        # Imported only now: libatspi reads the session's address when it starts.
        import bus_checks
        reader = bus_checks.Reader()
        program_env = dict(session.env)
        program_env["QT_QPA_PLATFORM"] = "xcb"
        program_env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        subject = session.spawn(program, env=program_env, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE)
        if not args.no_ready:
            line = read_line(subject.stdout.fileno(), STARTUP_BOUND, program[0])
            if line != "ready":
                raise BusError("%s said %r instead of ready" % (program[0], line))
        app = reader.wait_for_application(subject.pid, STARTUP_BOUND)
        if args.no_ready:
            reader.wait_for("a window of " + program[0], lambda: any(
                bus_checks.showing(w) for w in bus_checks.children(app)), STARTUP_BOUND)
        if args.dump:
            reader.dump(app)
            failed = False
        else:
            check = bus_checks.CHECKS.get(args.check)
            if check is None:
                raise BusError("no check named " + args.check)
            check(reader, app)
            failed = False
            print("passed: " + args.check)
        subject.stdin.close()
        if args.no_ready:  # a program as shipped does not end when its input closes
            return 1 if failed else 0
        try:
            status = subject.wait(timeout=STARTUP_BOUND)
        except subprocess.TimeoutExpired:
            raise BusError(program[0] + " did not end when its input closed")
        if status != 0:
            failed = True
            print("%s ended with status %d" % (program[0], status))
    except (BusError, AssertionError) as error:
        print("FAILED: %s" % error)
    finally:
        session.stop()
        if failed:
            print("---- session log ----")
            print(session.session_log())
        shutil.rmtree(session.folder, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
