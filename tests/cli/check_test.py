#!/usr/bin/env python3
"""zeziver-cli check over ROMs made here and cartridge databases written here.

Usage: check_test.py PATH_TO_ZEZIVER_CLI [unittest arguments]
"""
import hashlib
import json
import os
import signal
import subprocess
import sys
import unittest
import zlib

import cli_test
from cli_test import Case, make_rom, rom_data, run

KB = 1024


def keys(rom, crc_name="crc"):
    data = rom_data(rom)
    return '%s="%08X" sha1="%s"' % (crc_name, zlib.crc32(data), hashlib.sha1(data).hexdigest())


def nestopia(rom, board='type="NES-NROM-256" mapper="0"', parts=None, system="NES-NTSC",
             sha1=None):
    """A <game> of the Nestopia database for rom, its sizes taken from the header."""
    if parts is None:
        parts = '<prg size="%dk"/>' % (rom[4] * 16)
        if rom[5]:
            parts += '<chr size="%dk"/>' % (rom[5] * 8)
        parts += '<pad h="1" v="0"/>'
    attributes = keys(rom)
    if sha1 is not None:
        attributes = attributes.split(" sha1=")[0] + ' sha1="%s"' % sha1
    return ('<game><cartridge system="%s" dump="ok" %s><board %s>%s</board></cartridge></game>'
            % (system, attributes, board, parts))


def database(root, games):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<%s>\n%s\n</%s>\n'
            % (root, "\n".join(games), root)).encode()


# 32 KB PRG, 8 KB CHR, vertical: an NROM game as the fixture database describes it.
NROM = make_rom(2, 1, flags6=0x01)
# 128 KB PRG, 128 KB CHR, mapper 4 written as mapper 1, no battery: an MMC3 game gone wrong.
TLROM_WRONG = make_rom(8, 16, flags6=0x10)
TLROM_BOARD = ('type="NES-TLROM" mapper="4"',
               '<prg size="128k"/><chr size="128k"/><wram size="8k" battery="1"/>'
               '<chip type="MMC3B"/>')
UNKNOWN = make_rom(1, 1, flags6=0x00)


class Check(Case):
    def setUp(self):
        super().setUp()
        self.db = self.write("db/NstDatabase.xml", database("database", [
            nestopia(NROM), nestopia(TLROM_WRONG, *TLROM_BOARD)]))

    def test_a_folder_lists_agrees_differs_and_unknown_and_exits_1_for_a_difference(self):
        self.write("roms/a.nes", NROM)
        self.write("roms/b.nes", TLROM_WRONG)
        self.write("roms/c.nes", UNKNOWN)
        roms = self.path("roms")
        result = run("check", "--db", self.db, roms)
        self.assert_run(result, 1, stdout=None)
        # Each file's lines, whatever order the folder lists them in.
        blocks = result.stdout.decode().replace("\n  ", "\t").splitlines()
        self.assertEqual(sorted(blocks), [
            roms + "/a.nes: agrees (NES-NROM-256)",
            roms + "/b.nes: differs (NES-TLROM)\tmapper: header 1, database 4"
                   "\tbattery: header no, database yes",
            roms + "/c.nes: unknown",
        ])
        # Unknown ROMs are reported, not failures.
        os.remove(self.path("roms/b.nes"))
        self.assert_run(run("check", "--db", self.db, roms), 0, stdout=None)

    def test_json_gives_status_checksums_board_title_and_differences(self):
        wrong = self.write("b.nes", TLROM_WRONG)
        unknown = self.write("c.nes", UNKNOWN)
        result = run("check", "--json", "--db", self.db, wrong, unknown)
        self.assert_run(result, 1)
        objects = json.loads(result.stdout)
        data = rom_data(TLROM_WRONG)
        self.assertEqual(objects[0], {
            "path": wrong, "status": "differs", "crc32": "%08X" % zlib.crc32(data),
            "sha1": hashlib.sha1(data).hexdigest(), "board": "NES-TLROM", "title": None,
            "differences": [{"field": "mapper", "header": "1", "database": "4"},
                            {"field": "battery", "header": "no", "database": "yes"}]})
        self.assertEqual(objects[1]["status"], "unknown")
        self.assertIsNone(objects[1]["board"])
        self.assertEqual(objects[1]["differences"], [])

    def test_the_nes2_database_gives_the_title_and_is_read_beside_another(self):
        nes20db = self.write("db/nes20db.xml", database("nes20db", [
            '<game><!-- Games\\Some Game (Europe).nes --><prgrom size="16384"/>'
            '<chrrom size="8192"/><rom size="24576" %s/>'
            '<pcb mapper="0" submapper="0" mirroring="H" battery="0"/>'
            '<console type="0" region="1"/></game>' % keys(UNKNOWN, "crc32")]))
        rom = self.write("c.nes", UNKNOWN)
        result = run("check", "--json", "--db", self.db, "--db", nes20db, rom)
        self.assert_run(result, 1)
        [entry] = json.loads(result.stdout)
        self.assertEqual(entry["title"], "Some Game (Europe)")
        self.assertIsNone(entry["board"])
        self.assertEqual(entry["differences"],
                         [{"field": "region", "header": "NTSC", "database": "PAL"}])

    def test_a_matching_crc32_with_another_sha1_is_unknown(self):
        self.write("db/other.xml", database("database", [
            nestopia(UNKNOWN, sha1="0" * 40)]))
        rom = self.write("c.nes", UNKNOWN)
        self.assert_run(run("check", "--db", self.path("db/other.xml"), rom), 0,
                        rom + ": unknown\n")

    def test_a_malformed_or_missing_database_is_named_and_skipped(self):
        broken = self.write("db/broken.xml", b"<database><game></database>")
        missing = self.path("db/missing.xml")
        rom = self.write("a.nes", NROM)
        result = run("check", "--db", broken, "--db", missing, "--db", self.db, rom)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode(), rom + ": agrees (NES-NROM-256)\n")
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith("Cartridge database %s skipped: malformed XML"
                                            % broken), lines)
        self.assertEqual(lines[1], "Cartridge database %s skipped: File not found." % missing)

    def test_without_db_the_users_data_folder_is_read(self):
        home = self.path("home")
        self.write("data/zeziver/mine.xml", database("database", [nestopia(NROM)]))
        rom = self.write("a.nes", NROM)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=self.path("data"))
        result = cli_test.subprocess.run([cli_test.PROGRAM, "check", rom], env=env,
                                         capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode(), rom + ": agrees (NES-NROM-256)\n")

    def test_fix_writes_the_entrys_header_and_leaves_the_data(self):
        rom = self.write("b.nes", TLROM_WRONG + b"trailing bytes")
        expected_header = bytes([0x4E, 0x45, 0x53, 0x1A, 8, 16, 0x42, 0, 1, 0, 0, 0, 0, 0, 0, 0])
        dry = run("check", "--fix", "--dry-run", "--db", self.db, rom)
        self.assert_run(dry, 0, stdout=None)
        self.assertIn("  header (dry run): %s -> %s\n" % (
            " ".join("%02X" % b for b in TLROM_WRONG[:16]),
            " ".join("%02X" % b for b in expected_header)), dry.stdout.decode())
        self.assertEqual(self.read("b.nes"), TLROM_WRONG + b"trailing bytes")

        self.assert_run(run("check", "--fix", "--db", self.db, rom), 0, stdout=None)
        self.assertEqual(self.read("b.nes"), expected_header + TLROM_WRONG[16:] + b"trailing bytes")
        self.assert_run(run("check", "--db", self.db, rom), 0,
                        rom + ": agrees (NES-TLROM)\n")

    def test_fix_writes_nes2_for_an_entry_ines_cannot_hold(self):
        # 32 KB of CHR RAM: only NES 2.0 can say it.
        chr_ram = make_rom(8, 0, flags6=0x20)
        self.write("db/ram.xml", database("database", [nestopia(
            chr_ram, 'type="UNROM-512" mapper="30"',
            '<prg size="128k"/><vram size="32k"/><pad h="0" v="1"/>')]))
        rom = self.write("r.nes", chr_ram)
        self.assert_run(run("check", "--fix", "--db", self.path("db/ram.xml"), rom), 0,
                        stdout=None)
        header = self.read("r.nes")[:16]
        self.assertEqual(header[7] & 0x0C, 0x08)
        self.assertEqual((header[6] >> 4) | (header[7] & 0xF0), 30)
        self.assertEqual(header[11] & 0x0F, 9)  # 64 << 9 = 32 KB of CHR RAM
        self.assertEqual(self.read("r.nes")[16:], chr_ram[16:])

    def test_a_file_that_cannot_be_read_is_an_error_and_the_others_are_checked(self):
        short = self.write("short.nes", NROM[:100])
        good = self.write("a.nes", NROM)
        result = run("check", "--json", "--db", self.db, short, good)
        self.assertEqual(result.returncode, 1)
        # Listed by path in byte order: a.nes first.
        objects = json.loads(result.stdout)
        self.assertEqual(objects[1]["status"], "error")
        self.assertEqual(objects[1]["error"], "Read beyond end of file.")
        self.assertEqual(objects[0]["status"], "agrees")
        self.assertEqual(result.stderr.decode(), short + ": Read beyond end of file.\n")

    def test_an_interrupted_fix_has_told_every_file_it_rewrote(self):
        # Horizontal where the database says vertical: each header differs by one bit. Enough
        # of them that the run is still at work when the first line comes.
        wrong = make_rom(1, 0, flags6=0x00)
        self.write("db/small.xml", database("database", [nestopia(make_rom(1, 0, flags6=0x01))]))
        names = ["g%03d.nes" % i for i in range(600)]
        for name in names:
            self.write("roms/" + name, wrong)
        child = subprocess.Popen([cli_test.PROGRAM, "check", "--fix", "--db", self.path("db/small.xml"),
                                  self.path("roms")], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, bufsize=0)
        # Unbuffered, so that reading the first line takes nothing more from the pipe.
        first = child.stdout.readline()
        child.send_signal(signal.SIGINT)
        rest, _ = child.communicate(timeout=60)
        told = {line.split(":")[0].rsplit("/", 1)[-1]
                for line in (first + rest).decode().splitlines() if ": differs" in line}
        rewritten = {name for name in names if self.read("roms/" + name) != wrong}
        self.assertTrue(first.decode().endswith(": differs (NES-NROM-256)\n"), first)
        self.assertIn(child.returncode, (0, 130))
        self.assertEqual(rewritten, told)

    def test_dry_run_needs_fix(self):
        result = run("check", "--dry-run", "--db", self.db, self.write("a.nes", NROM))
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")


if __name__ == "__main__":
    cli_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
