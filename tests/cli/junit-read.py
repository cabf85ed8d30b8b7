#!/usr/bin/python3
"""Debian's junitparser reads kv4cli grade's JUnit report of the worked example, and its totals
and results agree with the json report of the same run.
    junit-read.py KV4CLI EXAMPLES_DIR"""
import json
import subprocess
import sys

import junitparser

kv4cli, examples = sys.argv[1], sys.argv[2]
args = [kv4cli, "grade", "--tests", examples + "/curso/eco.toml", examples + "/curso/entregas"]
xml = subprocess.run(args + ["--format", "junit"], capture_output=True, check=False).stdout
doc = json.loads(subprocess.run(args + ["--format", "json"], capture_output=True).stdout)

report = junitparser.JUnitXml.fromstring(xml)
problems = []
suites = list(report)
if [s.name for s in suites] != [s["name"] for s in doc["submissions"]]:
    problems.append("suites %s" % [s.name for s in suites])
total = failures = errors = 0
for suite, sub in zip(suites, doc["submissions"]):
    cases = list(suite)
    kinds = []
    for case in cases:
        result = case.result
        kinds.append(type(result[0]).__name__ if result else "pass")
    expected = [{"pass": "pass", "fail": "Failure", "asm-error": "Error",
                 "not-graded": "Error"}[t["status"]] for t in sub["tests"]]
    if kinds != expected:
        problems.append("%s: %s, json says %s" % (suite.name, kinds, expected))
    if (suite.tests, suite.failures, suite.errors) != (
            len(cases), kinds.count("Failure"), kinds.count("Error")):
        problems.append("%s: totals %s" % (suite.name, (suite.tests, suite.failures, suite.errors)))
    points = {p.name: p.value for p in suite.properties()}
    if points.get("puntos") != str(sub["score"]) or points.get("puntos_max") != str(sub["max_score"]):
        problems.append("%s: properties %s" % (suite.name, points))
    total += len(cases)
    failures += kinds.count("Failure")
    errors += kinds.count("Error")
if (report.tests, report.failures, report.errors) != (total, failures, errors):
    problems.append("testsuites totals %s" % ((report.tests, report.failures, report.errors),))
if problems:
    print("\n".join(problems))
    sys.exit(1)
print("junitparser reads %d suites, %d cases, %d failures, %d errors" % (len(suites), total,
                                                                         failures, errors))
