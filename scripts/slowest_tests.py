"""Prints the ten slowest CTest entries, by CTest's own times, and the ten slowest
test cases, by the times each GoogleTest program wrote to its results file."""
import json
import pathlib
import re
import sys

ENTRY = re.compile(r"Test\s+#\d+: (\S+) \.+.*?([\d.]+) sec")


def slowest_entries(log):
    times = []
    for line in pathlib.Path(log).read_text(errors="replace").splitlines():
        match = ENTRY.search(line)
        if match:
            times.append((float(match.group(2)), match.group(1)))
    return sorted(times, reverse=True)[:10]


def slowest_cases(results):
    times = []
    for path in sorted(pathlib.Path(results).glob("*.json")):
        try:
            report = json.loads(path.read_text())
        except ValueError:
            continue
        for suite in report.get("testsuites", []):
            for case in suite.get("testsuite", []):
                seconds = float(case.get("time", "0s").rstrip("s"))
                times.append((seconds, f"{suite['name']}.{case['name']} ({path.stem})"))
    return sorted(times, reverse=True)[:10]


def main():
    log, results = sys.argv[1:3]
    print("slowest tests:")
    for seconds, name in slowest_entries(log):
        print(f"  {seconds:8.1f} s  {name}")
    print("slowest test cases:")
    for seconds, name in slowest_cases(results):
        print(f"  {seconds:8.1f} s  {name}")


main()
