#!/usr/bin/python3
"""Tests of tools/balance-report on a small fixture of a balance run's lines."""

import html
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "balance-report")
FIXTURE = os.path.join(HERE, "balance-small.jsonl")

loader = importlib.machinery.SourceFileLoader("balance_report", TOOL)
module_spec = importlib.util.spec_from_loader("balance_report", loader)
report = importlib.util.module_from_spec(module_spec)
loader.exec_module(report)


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


class BalanceReportTest(unittest.TestCase):
    def test_the_fixture_gives_every_plot_and_the_tables(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(report.main([FIXTURE, "--out", folder]), 0)
            page = read(os.path.join(folder, "index.html"))
            for image in ["win_rate", "waves_won", "length", "reward", "soft_currency", "skill_level",
                          "unit_levels", "cards", "losses"]:
                self.assertTrue(os.path.getsize(os.path.join(folder, image + ".png")) > 1000, image)
                self.assertIn(f'src="{image}.png"', page)
            self.assertIn("5 chapters of 3 seeds", page)
            self.assertIn("2 lost, 1 unfinished, 1 stuck", page)

    def test_win_rates_count_a_stuck_win_and_list_the_seeds_of_losses(self):
        rows = {row["chapter"]: row for row in report.chapter_table(report.by_chapter(report.read_lines(FIXTURE)))}
        # Chapter 0: a win, a win stuck at its end screen, an unfinished chapter.
        self.assertEqual((rows[0]["plays"], rows[0]["wins"]), (3, 2))
        self.assertEqual((rows[1]["plays"], rows[1]["wins"]), (2, 0))
        self.assertEqual(rows[1]["median_won_seconds"], None)
        self.assertAlmostEqual(rows[0]["median_won_seconds"], 42.25)
        with tempfile.TemporaryDirectory() as folder:
            report.main([FIXTURE, "--out", folder, "--worst", "1"])
            page = read(os.path.join(folder, "index.html"))
            worst = page[page.index("The worst chapters"):page.index("<h2>Win rate")]
            self.assertIn("<td>1</td><td>0.0 %</td><td>2</td><td>1</td>", worst)
            self.assertNotIn("<td>0</td>", worst)

    def test_wilson_interval_reaches_its_bounds(self):
        self.assertEqual(report.wilson(0, 0), (0.0, 0.0))
        low, high = report.wilson(10, 10)
        self.assertTrue(0.6 < low < 0.8 and high == 1.0)
        low, high = report.wilson(0, 10)
        self.assertTrue(low == 0.0 and 0.2 < high < 0.4)

    def test_broken_lines_name_the_file_the_line_and_the_field(self):
        cases = [
            ('{"seed": 1', "line 1: not valid JSON"),
            ("[1, 2]", "line 1: must be one JSON object"),
            ('{"chapter": 0}', 'line 1: field "seed" is missing'),
            ('{"seed": 1, "chapter": "0", "phase": "SUCCESS", "waves_won": 0, "wave_count": 1, "soft_reward": 0,'
             ' "game_seconds": 1}', 'field "chapter" has the wrong kind'),
            ('{"seed": 1, "chapter": 0, "phase": "WON", "waves_won": 0, "wave_count": 1, "soft_reward": 0,'
             ' "game_seconds": 1}', 'field "phase" must be one of'),
            ('{"seed": 1, "chapter": -1, "phase": "SUCCESS", "waves_won": 0, "wave_count": 1, "soft_reward": 0,'
             ' "game_seconds": 1}', "must not be negative"),
            ("", "holds no chapter"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            lines = os.path.join(folder, "broken.jsonl")
            for text, message in cases:
                with open(lines, "w", encoding="utf-8") as out:
                    out.write(text + "\n")
                with self.assertRaises(report.ReportError) as raised:
                    report.read_lines(lines)
                self.assertIn("broken.jsonl", str(raised.exception))
                self.assertIn(message, str(raised.exception))
            self.assertEqual(report.main([lines, "--out", os.path.join(folder, "out")]), 2)


if __name__ == "__main__":
    unittest.main()
