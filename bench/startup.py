#!/usr/bin/python3
"""Start-up time and memory of Veldantis against a bare Qt window.

Starts build/bench/startup_reference and build/veldantis alternately under a
private Xvfb display and measures, for each run, the time from spawn to the
first MapNotify of a top-level window owned by the process, and its resident
memory (VmRSS) and private dirty memory (the process's own pages, from
smaps_rollup) one second after that map. Prints the medians and the ratios.
With --baseline, an earlier build of Veldantis runs in the same rounds, so
that the load of the machine weighs on all three alike. Figures only: the
exit status never depends on them.

    bench/startup.py [--runs 15] [--build build] [--veldantis path] [--baseline path]
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xdisplay


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def window_pid(conn, window, pid_atom):
    try:
        prop = window.get_full_property(pid_atom, X.AnyPropertyType)
    except Exception:
        return None
    return prop.value[0] if prop and len(prop.value) else None


def memory_kib(pid):
    """Resident and private dirty KiB of the process."""
    resident = private_dirty = 0
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                resident = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            if line.startswith("Private_Dirty:"):
                private_dirty = int(line.split()[1])
    return resident, private_dirty


def measure(conn, pid_atom, command, env, timeout):
    """Seconds from spawn to the first map of the process's window, and KiB."""
    while conn.pending_events():
        conn.next_event()
    started = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    deadline = started + timeout
    try:
        while mapped is None and time.monotonic() < deadline:
            if not conn.pending_events():
                select.select([conn.fileno()], [], [], 0.05)
            while conn.pending_events():
                event = conn.next_event()
                now = time.monotonic()
                if event.type == X.MapNotify and mapped is None:
                    if window_pid(conn, event.window, pid_atom) == proc.pid:
                        mapped = now - started
            if proc.poll() is not None:
                break
        if mapped is None:
            return None, None
        time.sleep(1.0)
        return mapped, memory_kib(proc.pid)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--veldantis", help="the program to measure (default: <build>/veldantis)")
    parser.add_argument("--baseline", help="an earlier build of veldantis, measured in the same rounds")
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--verbose", action="store_true", help="print every run")
    args = parser.parse_args()

    programs = {
        "reference": [os.path.join(args.build, "bench", "startup_reference")],
        "veldantis": [args.veldantis or os.path.join(args.build, "veldantis")],
    }
    if args.baseline:
        programs["baseline"] = [args.baseline]
    for name, command in programs.items():
        if not os.access(command[0], os.X_OK):
            raise SystemExit(f"{command[0]} is not built")

    server, name = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")
        conn = xdisplay.Display(name)
        conn.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        conn.sync()
        pid_atom = conn.intern_atom("_NET_WM_PID")

        times = {key: [] for key in programs}
        memory = {key: [] for key in programs}
        dirty = {key: [] for key in programs}
        for key, command in programs.items():  # one unmeasured run each warms the caches
            measure(conn, pid_atom, command, env, args.timeout)
        for run in range(args.runs):
            for key, command in programs.items():
                seconds, kib = measure(conn, pid_atom, command, env, args.timeout)
                if seconds is None:
                    print(f"run {run + 1}: {key} showed no window", file=sys.stderr)
                    continue
                times[key].append(seconds * 1000.0)
                memory[key].append(kib[0] / 1024.0)
                dirty[key].append(kib[1] / 1024.0)
                if args.verbose:
                    print(f"run {run + 1:2d} {key:9s} {seconds * 1000.0:7.1f} ms {kib[0] / 1024.0:6.1f} MiB"
                          f" {kib[1] / 1024.0:6.1f} MiB private dirty")
        conn.close()
    finally:
        server.terminate()
        server.wait()

    if not all(times.values()):
        print("no complete measurement", file=sys.stderr)
        return 0
    med_t = {key: statistics.median(v) for key, v in times.items()}
    med_m = {key: statistics.median(v) for key, v in memory.items()}
    med_d = {key: statistics.median(v) for key, v in dirty.items()}
    for key in programs:
        print(f"{key:9s}  time to map {med_t[key]:7.1f} ms   resident {med_m[key]:6.1f} MiB"
              f"   private dirty {med_d[key]:5.1f} MiB   ({len(times[key])} runs)")
    for key in programs:
        if key == "reference":
            continue
        print(f"ratio {key:9s} time {med_t[key] / med_t['reference']:.2f}x"
              f"   resident {med_m[key] / med_m['reference']:.2f}x"
              f"   private dirty {med_d[key] / med_d['reference']:.2f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
