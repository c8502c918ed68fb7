#!/usr/bin/env python3
"""zeziver-cli check over ROMs made here and cartridge databases written here.

Usage: check_test.py PATH_TO_ZEZIVER_CLI [unittest arguments]
"""
import base64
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
            "playchoice": False,
            "differences": [{"field": "mapper", "header": "1", "database": "4"},
                            {"field": "battery", "header": "no", "database": "yes"}],
            "conflicts": []})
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

    def test_a_named_database_that_cannot_be_read_stops_before_any_rom_is_read(self):
        broken = self.write("db/broken.xml", b"<database><game></database>")
        missing = self.path("db/missing.xml")
        rom = self.write("a.nes", TLROM_WRONG)
        for named, message in [(broken, "malformed XML"), (missing, "File not found."),
                               ("/etc/passwd", "malformed XML")]:
            for fix in ([], ["--fix"]):
                result = run("check", *fix, "--db", named, "--db", self.db, rom)
                self.assertEqual(result.returncode, 2, (named, fix, result.stderr))
                self.assertEqual(result.stdout, b"", named)
                self.assertTrue(result.stderr.decode().startswith(
                    "Cartridge database %s skipped: %s" % (named, message)), result.stderr)
                self.assertEqual(self.read("a.nes"), TLROM_WRONG)

    def test_a_default_database_that_cannot_be_read_is_named_and_skipped(self):
        self.write("data/zeziver/broken.xml", b"<database><game></database>")
        self.write("data/zeziver/mine.xml", database("database", [nestopia(NROM)]))
        rom = self.write("a.nes", NROM)
        env = dict(os.environ, HOME=self.path("home"), XDG_DATA_HOME=self.path("data"))
        result = cli_test.subprocess.run([cli_test.PROGRAM, "check", rom], env=env,
                                         capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode(), rom + ": agrees (NES-NROM-256)\n")
        self.assertTrue(result.stderr.decode().startswith(
            "Cartridge database %s skipped: malformed XML" % self.path("data/zeziver/broken.xml")))

    def test_a_database_larger_than_any_real_one_is_skipped_unread(self):
        huge = self.path("db/huge.xml")
        with open(huge, "wb") as file:
            file.truncate(65 * 1024 * 1024)
        result = run("check", "--db", huge, self.write("a.nes", NROM))
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode(), "Cartridge database %s skipped: larger than "
                         "64 MB, more than any cartridge database holds.\n" % huge)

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
        # A dry run changes nothing, so it exits as check does: 1, a header differs.
        dry = run("check", "--fix", "--dry-run", "--db", self.db, rom)
        self.assert_run(dry, 1, stdout=None)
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


def nes20db(rom, pcb, parts="", console='<console type="0" region="0"/>'):
    """A <game> of the NES 2.0 header database for rom, its sizes taken from the header."""
    sizes = '<prgrom size="%d"/>' % (rom[4] * 16 * KB)
    if rom[5]:
        sizes += '<chrrom size="%d"/>' % (rom[5] * 8 * KB)
    data = rom_data(rom)
    return ('<game><!-- Games\\Test.nes -->%s<rom size="%d" %s/>%s<pcb %s/>%s</game>'
            % (sizes, len(data), keys(rom, "crc32"), parts, pcb, console))


def nes2_rom(prg_units, chr_units, mapper, chr_ram_shift=0, flags6=0x00, submapper=0):
    """A NES 2.0 header that describes the board, and its data."""
    flags6 |= (mapper & 0x0F) << 4
    flags7 = 0x08 | (mapper & 0xF0)
    tail = bytes([(submapper << 4) | (mapper >> 8), 0, 0, chr_ram_shift, 0, 0, 0, 0])
    return make_rom(prg_units, chr_units, flags6=flags6, flags7=flags7, tail=tail)


class Boards(Case):
    """Real entry shapes of the Nestopia database, and the same games in the NES 2.0 database."""

    # Camerica with its 8 KB of CHR RAM, which the Nestopia database leaves unstated.
    CAMERICA = nes2_rom(16, 0, 71, chr_ram_shift=7, flags6=0x01)
    CAMERICA_BOARD = ('type="CAMERICA-ALGN" mapper="71"', '<prg size="256k"/><pad h="1" v="0"/>')
    # Mapper 74: 2 KB of CHR RAM beside the CHR ROM.
    WAIXING = nes2_rom(32, 16, 74, chr_ram_shift=5)
    WAIXING_BOARD = ('mapper="74"', '<prg size="512k"/><chr size="128k"/><vram size="2k"/>')

    def setUp(self):
        super().setUp()
        self.db = self.write("db/NstDatabase.xml", database("database", [
            nestopia(self.CAMERICA, *self.CAMERICA_BOARD),
            nestopia(self.WAIXING, *self.WAIXING_BOARD)]))

    def test_a_correct_header_of_a_chr_ram_board_agrees(self):
        for rom in (self.CAMERICA, self.WAIXING):
            path = self.write("game.nes", rom)
            result = run("check", "--db", self.db, path)
            self.assert_run(result, 0, stdout=None)
            self.assertIn(": agrees", result.stdout.decode())

    def test_fix_keeps_the_chr_ram_and_never_makes_it_four_screen(self):
        for rom in (self.CAMERICA, self.WAIXING):
            # The header with its mapper wrong (0) and no CHR RAM: the fix mends the mapper and
            # gives the board its CHR RAM, never four-screen nametables.
            wrong = bytearray(rom)
            wrong[6] &= 0x0F
            wrong[7] = 0x08
            wrong[11] = 0
            path = self.write("game.nes", bytes(wrong))
            self.assert_run(run("check", "--fix", "--db", self.db, path), 0, stdout=None)
            fixed = self.read("game.nes")
            self.assertEqual(fixed[16:], rom[16:])
            self.assertEqual(fixed[6] & 0x08, 0, fixed[:16].hex())
            self.assertEqual(fixed[11], rom[11], fixed[:16].hex())
            self.assertEqual(fixed[6] >> 4, rom[6] >> 4)
            self.assert_run(run("check", "--db", self.db, path), 0, stdout=None)

    def test_with_both_databases_the_nes2_entry_wins_and_the_conflict_is_named(self):
        # The Nestopia entry shares the header's fault (horizontal); the NES 2.0 database says
        # vertical and gives a submapper.
        rom = make_rom(8, 16, flags6=0x40)
        nst = self.write("db/nst.xml", database("database", [nestopia(
            rom, 'type="NES-TLROM" mapper="4"',
            '<prg size="128k"/><chr size="128k"/><pad h="0" v="1"/>')]))
        n2 = self.write("db/nes20db.xml", database("nes20db", [
            nes20db(rom, 'mapper="4" submapper="1" mirroring="V" battery="0"')]))
        path = self.write("game.nes", rom)
        for order in ([nst, n2], [n2, nst]):
            self.write("game.nes", rom)
            args = [a for db in order for a in ("--db", db)]
            result = run("check", *args, "--fix", path)
            self.assert_run(result, 0, stdout=None)
            text = result.stdout.decode()
            self.assertIn("  mirroring: header horizontal, database vertical\n", text)
            self.assertIn("  databases disagree on mirroring: NES 2.0 database vertical, "
                          "Nestopia database horizontal\n", text)
            header = self.read("game.nes")[:16]
            self.assertEqual(header[6] & 0x01, 1)  # vertical
            self.assertEqual(header[7] & 0x0C, 0x08)  # NES 2.0 for the submapper
            self.assertEqual(header[8] >> 4, 1)
            self.assertEqual(self.read("game.nes")[16:], rom[16:])
            result = run("check", "--json", *args, path)
            self.assert_run(result, 0)
            [entry] = json.loads(result.stdout)
            self.assertEqual(entry["status"], "agrees")
            self.assertEqual(entry["conflicts"], [{
                "field": "mirroring", "used": "vertical", "used_from": "NES 2.0 database",
                "other": "horizontal", "other_from": "Nestopia database"}])

    def test_a_headerless_dump_is_found_and_given_its_header(self):
        data = rom_data(self.CAMERICA)
        for name in ("dump.nes", "dump.PRG", "dump.bin"):
            path = self.write(name, data)
            result = run("check", "--db", self.db, path)
            self.assert_run(result, 1, path + ": headerless: Board CAMERICA-ALGN, mapper 71\n")
            self.assertEqual(self.read(name), data)
        path = self.path("dump.nes")
        result = run("check", "--fix", "--db", self.db, path)
        self.assert_run(result, 0, stdout=None)
        fixed = self.read("dump.nes")
        self.assertEqual(fixed[16:], data)
        self.assertEqual(fixed[:4], b"NES\x1a")
        self.assertEqual((fixed[4], fixed[5], fixed[6] >> 4), (16, 0, 7))
        self.assertIn("  header added: %s\n" % " ".join("%02X" % b for b in fixed[:16]),
                      result.stdout.decode())
        self.assert_run(run("check", "--db", self.db, path), 0,
                        path + ": agrees (CAMERICA-ALGN)\n")
        result = run("check", "--json", "--db", self.db, self.write("dump.bin", data))
        self.assert_run(result, 1)
        [entry] = json.loads(result.stdout)
        self.assertEqual((entry["status"], entry["board"], entry["crc32"], entry["playchoice"]),
                         ("headerless", "CAMERICA-ALGN", "%08X" % zlib.crc32(data), None))

    def test_an_unknown_headerless_file_is_left_alone(self):
        data = bytes(range(256)) * 100
        path = self.write("other.nes", data)
        result = run("check", "--fix", "--db", self.db, path)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(self.read("other.nes"), data)
        # Not a ROM name: never taken for a dump.
        text = self.write("notes.txt", rom_data(self.CAMERICA))
        result = run("check", "--fix", "--db", self.db, text)
        self.assertNotIn(b"headerless", result.stdout)
        self.assertEqual(self.read("notes.txt"), rom_data(self.CAMERICA))

    def test_json_names_a_path_that_is_not_utf8_as_info_does(self):
        name = b"caf\xe9.nes"
        path = os.path.join(self.folder.encode(), name)
        with open(path, "wb") as file:
            file.write(self.CAMERICA)
        checked = json.loads(run("check", "--json", "--db", self.db, path).stdout)[0]
        info = json.loads(run("info", "--json", path).stdout)[0]
        self.assertEqual(checked["path"], info["path"])
        self.assertEqual(base64.b64decode(checked["path_base64"]), path)


if __name__ == "__main__":
    cli_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
