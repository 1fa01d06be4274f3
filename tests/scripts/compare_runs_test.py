"""Tests of scripts/lib/compare_runs.py on two small run folders: the masked times and ids
alone leave every compared thing the same; one changed database value, workbook part or
missing output file is reported with where it differs."""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest
import zipfile

SCRIPTS = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "scripts")
SCRIPT = os.path.join(SCRIPTS, "lib", "compare_runs.py")
PROJECT = "common/Vantrel/Projects/Demand.VTZip"


def database(path, forecast, export_time, project_id):
    db = sqlite3.connect(path)
    db.executescript(
        "CREATE TABLE ZELT_Export (ExportId INTEGER, Last_Updated DATETIME);"
        "CREATE TABLE ZELT_Projects (ProjectId INTEGER, ProjectDocId INTEGER);"
        "CREATE TABLE ZELT_Forecasts (ForecastId INTEGER, FC_Adjusted FLOAT);"
        "CREATE VIEW ZELT_View_Forecasts AS SELECT * FROM ZELT_Forecasts;")
    db.execute("INSERT INTO ZELT_Export VALUES (1, ?)", (export_time,))
    db.execute("INSERT INTO ZELT_Projects VALUES (1, ?)", (project_id,))
    db.executemany("INSERT INTO ZELT_Forecasts VALUES (?, ?)", [(2, 20.5), (1, forecast)])
    db.commit()
    db.close()


def run_folder(root, name, forecast=10.25, export_time="2026-01-01 10:00:00", project_id=17,
               saved="1798749974", sheet="<sheet/>", log=True):
    run = os.path.join(root, name)
    os.makedirs(os.path.join(run, "output"))
    os.makedirs(os.path.dirname(os.path.join(run, PROJECT)))
    database(os.path.join(run, "Demand.db"), forecast, export_time, project_id)
    definition = f'<Project><System ProjectId="{project_id}"/><SnapShot TimeStamp="{saved}"/></Project>'
    with zipfile.ZipFile(os.path.join(run, PROJECT), "w") as project:
        project.write(os.path.join(run, "Demand.db"), "Demand.db")
        project.writestr("Demand.VTProj", definition.encode("utf-16"))
        project.writestr("Demand.Vsn", b"\x01\x02snapshot")
    os.remove(os.path.join(run, "Demand.db"))
    with zipfile.ZipFile(os.path.join(run, "output", "Numeric Output.xlsx"), "w") as book:
        book.writestr("xl/worksheets/sheet1.xml", sheet)
    if log:
        with open(os.path.join(run, "output", "VntU.log"), "w") as file:
            file.write("1")
    return run


def compare(run_a, run_b):
    result = subprocess.run([sys.executable, SCRIPT, run_a, run_b], capture_output=True, text=True)
    return result.returncode, [line for line in result.stdout.splitlines() if ": differs" in line]


class CompareRunsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="compare-runs-")
        self.addCleanup(shutil.rmtree, self.root)
        self.base = run_folder(self.root, "base")

    def test_runs_that_differ_in_masked_times_and_ids_only_are_the_same(self):
        other = run_folder(self.root, "other", export_time="2026-01-02 11:30:00", project_id=99, saved="1798750000")
        self.assertEqual(compare(self.base, other), (0, []))

    def test_each_planted_change_is_reported_where_it_is(self):
        cases = [
            # The last bit of a double: the rows differ, the md5 of the shell's listing does not see it.
            (dict(forecast=10.250000000000002), ["table ZELT_Forecasts (2 rows): differs: sorted row 1: FC_Adjusted "
                                                 "10.25 | 10.250000000000002",
                                                 "view ZELT_View_Forecasts (2 rows): differs"]),
            (dict(forecast=11.0), ["table ZELT_Forecasts", "view ZELT_View_Forecasts (2 rows)",
                                   "view ZELT_View_Forecasts md5"]),
            (dict(sheet="<sheet>1</sheet>"), ["Numeric Output.xlsx:xl/worksheets/sheet1.xml: differs: at byte 6"]),
            (dict(log=False), ["output/VntU.log: differs: only in"]),
        ]
        for number, (change, expected) in enumerate(cases):
            with self.subTest(change=change):
                status, lines = compare(self.base, run_folder(self.root, f"changed{number}", **change))
                self.assertEqual(status, 1)
                self.assertEqual(len(lines), len(expected), lines)
                for line, text in zip(lines, expected):
                    self.assertIn(text, line)


if __name__ == "__main__":
    unittest.main()
