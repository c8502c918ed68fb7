#!/usr/bin/env python3
"""Runs the built zeziver-cli over ROMs made here and checks exit status, output and files.

Checksums and chip images are computed independently (zlib, hashlib, slices of the ROM);
headers, names and messages are the window's.
Usage: cli_test.py PATH_TO_ZEZIVER_CLI [unittest arguments]
"""
import base64
import fcntl
import hashlib
import json
import os
import pty
import re
import shlex
import signal
import random
import shutil
import stat
import subprocess
import sys
import struct
import tempfile
import termios
import time
import tty
import unittest
import zlib

PROGRAM = None
KB = 1024
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def make_rom(prg_units, chr_units, flags6=0x01, flags7=0x00, tail=bytes(8), trainer=False,
             signature=b"NES\x1a", extra=b""):
    """Header, trainer, PRG and CHR, each region with a byte pattern of its own."""
    header = signature + bytes([prg_units, chr_units, flags6 | (0x04 if trainer else 0), flags7])
    header += tail
    body = b"".join([
        bytes((i * 5 + 0x11) & 0xFF for i in range(512)) if trainer else b"",
        bytes((i * 7 + prg_units) & 0xFF for i in range(prg_units * 16 * KB)),
        bytes((i * 3 + 0x80) & 0xFF for i in range(chr_units * 8 * KB)),
    ])
    return header + body + extra


def rom_data(rom):
    """PRG and CHR data: what the checksums cover."""
    start = 16 + (512 if rom[6] & 0x04 else 0)
    return rom[start:start + rom[4] * 16 * KB + rom[5] * 8 * KB]


def run(*args, cwd=None, timeout=60, stdin=None):
    return subprocess.run([PROGRAM, *args], cwd=cwd, capture_output=True, timeout=timeout,
                          input=stdin)


def open_terminal(case, columns=80):
    """A pseudo-terminal pair in raw mode (no line-end translation), or the case is skipped."""
    try:
        main, secondary = pty.openpty()
    except OSError as error:
        # A chroot or container without /dev/pts has no terminal to show progress on.
        case.skipTest("no pseudo-terminal can be opened here: %s" % error)
    tty.setraw(secondary)
    fcntl.ioctl(secondary, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    return main, secondary


def run_on_terminal(case, args, columns=80, stdout_on_terminal=True):
    """Runs the program with standard error (and standard output) on a pseudo-terminal;
    returns the status, what reached the terminal and what reached the stdout pipe."""
    main, secondary = open_terminal(case, columns)
    with subprocess.Popen([PROGRAM, *args], stdin=subprocess.DEVNULL,
                          stdout=secondary if stdout_on_terminal else subprocess.PIPE,
                          stderr=secondary) as process:
        os.close(secondary)
        shown = b""
        while True:
            try:
                piece = os.read(main, 65536)
            except OSError:
                break
            if not piece:
                break
            shown += piece
        out = process.stdout.read() if process.stdout else b""
        process.wait(timeout=30)
    os.close(main)
    return process.returncode, shown, out


def rendered(shown):
    """The lines a terminal shows after carriage returns and erase-to-end-of-line."""
    lines = []
    for raw in shown.split(b"\n"):
        line, column = bytearray(), 0
        for piece in re.split(rb"(\r|\x1b\[K)", raw):
            if piece == b"\r":
                column = 0
            elif piece == b"\x1b[K":
                del line[column:]
            else:
                line[column:column + len(piece)] = piece
                column += len(piece)
        lines.append(bytes(line))
    return lines
def write_random_files(case, count):
    """Files with a whole, damaged or missing signature over data that fits or not.

    Returns {path: content}."""
    rng = random.Random(20261216)
    files = {}
    for index in range(count):
        header = bytearray(rng.randrange(256) for _ in range(16))
        kind = rng.randrange(3)
        if kind < 2:
            header[0:4] = b"NES\x1a"
        if kind == 1:
            header[rng.randrange(4)] = rng.randrange(256)
        header[4], header[5] = rng.randrange(3), rng.randrange(3)
        if rng.randrange(2):
            header[9] = 0
        claimed = (512 if header[6] & 0x04 else 0) + header[4] * 16 * KB + header[5] * 8 * KB
        length = max(0, claimed + rng.randrange(-2, 3) * rng.randrange(600))
        data = bytes(header) + bytes(rng.randrange(256) for _ in range(length))
        if rng.randrange(16) == 0:
            data = data[:rng.randrange(16)]
        files[case.write("r%03d.nes" % index, data)] = data
    return files


def assert_changed_only(case, before, result, changeable):
    """Each refused file is named on standard error and kept byte for byte, and a file with
    fewer than three signature bytes right is always refused; every other one differs only at
    the changeable offsets. Returns how many were refused."""
    refused = 0
    for path, data in before.items():
        with open(path, "rb") as file:
            after = file.read()
        named = ("%s: " % path).encode() in result.stderr
        if sum(a == b for a, b in zip(data[:4], b"NES\x1a")) < 3:
            case.assertTrue(named, path)
        if named:
            refused += 1
            case.assertEqual(after, data, path)
            continue
        case.assertEqual(len(after), len(data), path)
        for offset in range(len(data)):
            if after[offset] != data[offset]:
                case.assertIn(offset, changeable, path)
    case.assertEqual(result.returncode, 1 if refused else 0)
    return refused


class Case(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zeziver-cli-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        # What a split moves out goes to a trash of the test's own, never the user's.
        self.data = tempfile.mkdtemp(prefix="zeziver-cli-data-")
        self.addCleanup(shutil.rmtree, self.data, ignore_errors=True)
        earlier = os.environ.get("XDG_DATA_HOME")
        os.environ["XDG_DATA_HOME"] = self.data
        self.addCleanup(lambda: os.environ.pop("XDG_DATA_HOME") if earlier is None
                        else os.environ.update(XDG_DATA_HOME=earlier))

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data):
        path = self.path(name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def read(self, name):
        with open(self.path(name), "rb") as file:
            return file.read()

    def assert_run(self, result, status, stdout=None, stderr=b""):
        self.assertEqual(result.returncode, status, result.stderr.decode(errors="replace"))
        if stdout is not None:
            self.assertEqual(result.stdout.decode(), stdout)
        if stderr is not None:
            self.assertEqual(result.stderr.decode(), stderr if isinstance(stderr, str) else "")


class Info(Case):
    def test_summary_shows_the_window_summary_and_the_data_checksums(self):
        rows = [
            dict(rom=make_rom(2, 1), lines=[
                "HDR: NES\\x1A", "Mapper: 0", "Mirroring: Vertical", "PRG: 32Kb (2x16kb)",
                "CHR: 8Kb (1x8kb)", "Battery: N/A", "Trainer: N/A", "4 Scr VRAM: N/A",
                "Region: NTSC"]),
            dict(rom=make_rom(3, 0, flags6=0x16, flags7=0x41, tail=bytes([2, 1, 0, 0, 0, 0, 0, 0]),
                              trainer=True), lines=[
                "HDR: NES\\x1A", "VS Unisystem", "Mapper: 65", "Mirroring: Horizontal",
                "PRG: 48Kb (3x16kb)", "CHR: Static RAM", "RAM: 16Kb (2x8kb)", "Battery: YES",
                "Trainer: Installed", "4 Scr VRAM: N/A", "Region: PAL"]),
            # Byte 7 holds the text's "D", not a mapper digit.
            dict(rom=make_rom(1, 1, flags6=0x00, flags7=0x44, tail=b"iskDude!"), lines=[
                "HDR: NES\\x1A DiskDude!", "Mapper: 0", "Mirroring: Horizontal",
                "PRG: 16Kb (1x16kb)", "CHR: 8Kb (1x8kb)", "Battery: N/A", "Trainer: N/A",
                "4 Scr VRAM: N/A", "Region: NTSC"]),
        ]
        blocks = []
        for i, row in enumerate(rows):
            path = self.write("game%d.nes" % i, row["rom"])
            data = rom_data(row["rom"])
            expected = path + ":\n" + "\n".join(row["lines"]) + "\n"
            sums = "CRC32: %08X\nSHA-1: %s\n" % (zlib.crc32(data), hashlib.sha1(data).hexdigest())
            self.assert_run(run("info", "--summary", path), 0, expected + sums)
            self.assert_run(run("info", "--summary", "--no-checksums", path), 0, expected)
            blocks.append(expected + sums)
        # The same form for many files, a blank line between them.
        self.assert_run(run("info", "--summary", self.folder), 0, "\n".join(blocks))

    def test_one_file_or_many_give_the_same_table(self):
        one = self.write("one.nes", make_rom(2, 1))
        two = self.write("two.nes", make_rom(1, 1))
        single = run("info", one)
        self.assert_run(single, 0)
        both = run("info", one, two)
        self.assert_run(both, 0)
        self.assertEqual(both.stdout.decode().splitlines()[:2], single.stdout.decode().splitlines())
        self.assertTrue(single.stdout.startswith(b"Format"))

    def test_json_lists_every_field_and_the_checksums_of_prg_and_chr_only(self):
        roms = {
            "plain.nes": make_rom(2, 1),
            "trainer.nes": make_rom(1, 2, flags6=0x42, trainer=True, extra=b"junk after CHR"),
            "pal_ram.nes": make_rom(8, 0, flags6=0x1A, flags7=0x11, tail=bytes([4, 1, 0, 0, 0, 0, 0, 0])),
            "dirty.nes": make_rom(2, 1, flags6=0x10, flags7=0x44, tail=b"iskDude!"),
        }
        for name, rom in roms.items():
            self.write(name, rom)
        result = run("info", "--json", self.folder)
        self.assert_run(result, 0)
        listed = {os.path.basename(entry["path"]): entry for entry in json.loads(result.stdout)}
        self.assertEqual(set(listed), set(roms))
        expected_fields = {
            "plain.nes": dict(format="iNES", mapper=0, mapper_name="NROM - (No Mapper)", prg_kb=32,
                              chr_kb=8, ram_kb=0, mirroring="Vertical", battery=False,
                              trainer=False, four_screen=False, vs_unisystem=False,
                              playchoice=False, region="NTSC", dirty=False),
            "trainer.nes": dict(mapper=4, prg_kb=16, chr_kb=16, battery=True, trainer=True,
                                mirroring="Horizontal"),
            "pal_ram.nes": dict(mapper=17, prg_kb=128, chr_kb=0, ram_kb=32, four_screen=True,
                                vs_unisystem=True, region="PAL", battery=True),
            "dirty.nes": dict(format="archaic", mapper=1, dirty=True, ram_kb=0, region="NTSC",
                              mapper_name="MMC1 - PRG/32K/16K, VROM/8K/4K, NT"),
        }
        for name, rom in roms.items():
            entry = listed[name]
            for field, value in expected_fields[name].items():
                self.assertEqual(entry[field], value, (name, field))
            self.assertIsNone(entry["submapper"])
            data = rom_data(rom)
            self.assertEqual(entry["crc32"], "%08X" % zlib.crc32(data), name)
            self.assertEqual(entry["sha1"], hashlib.sha1(data).hexdigest(), name)
            self.assertEqual(entry["header"], " ".join("%02X" % b for b in rom[:16]))
            self.assertNotIn("error", entry)

    def test_json_of_nes2_and_archaic_headers(self):
        # Mapper 268 submapper 2, PAL; the checksums cover PRG and CHR as the sizes give them.
        nes2 = make_rom(2, 1, flags6=0xC1, flags7=0x08, tail=bytes([0x21, 0, 0, 0, 1, 0, 0, 0]))
        # A VS System with 8 KB PRG RAM and 8 KB CHR NVRAM, its PPU and hardware, a device.
        vs = make_rom(1, 1, flags6=0x43, flags7=0x09, tail=bytes([0, 0, 0x07, 0x70, 0, 0x12, 0, 1]))
        archaic = make_rom(1, 1, flags6=0x20, flags7=0x44, tail=b"iskDude!")
        nes2_only = ["prg_ram_bytes", "prg_nvram_bytes", "chr_ram_bytes", "chr_nvram_bytes",
                     "console_type", "vs_ppu", "vs_hardware", "misc_roms", "expansion_device"]
        rows = [
            ("nes2.nes", nes2, dict(format="NES 2.0", mapper=268, submapper=2, mapper_name=None,
                                    prg_kb=32, chr_kb=8, prg_bytes=32 * KB, chr_bytes=8 * KB,
                                    region="PAL", dirty=False, prg_ram_bytes=0,
                                    console_type="NES/Famicom", vs_ppu=None, vs_hardware=None,
                                    misc_roms=0, expansion_device=0), "268.2"),
            ("vs.nes", vs, dict(format="NES 2.0", mapper=4, submapper=0, vs_unisystem=True,
                                battery=True, ram_kb=8, prg_ram_bytes=8 * KB, prg_nvram_bytes=0,
                                chr_ram_bytes=0, chr_nvram_bytes=8 * KB, console_type="VS System",
                                vs_ppu="RP2C04-0001", vs_hardware="Unisystem (RBI Baseball)",
                                region="NTSC", expansion_device=1), "4.0"),
            # iNES byte 7 bit 1: a PlayChoice-10 game, the table's fifth flag.
            ("pc10.nes", make_rom(2, 1, flags7=0x02), dict(format="iNES", playchoice=True,
                                                           vs_unisystem=False), "0"),
            ("archaic.nes", archaic, dict(format="archaic", mapper=2, submapper=None,
                                          vs_unisystem=False, dirty=True,
                                          **{field: None for field in nes2_only}), "2"),
        ]
        for name, rom, fields, mapper_column in rows:
            path = self.write(name, rom)
            result = run("info", "--json", path)
            self.assert_run(result, 0)
            entry = json.loads(result.stdout)[0]
            for field, value in fields.items():
                self.assertEqual(entry[field], value, (name, field))
            self.assertEqual(entry["crc32"], "%08X" % zlib.crc32(rom_data(rom)), name)
            table = run("info", path, path)
            self.assert_run(table, 0)
            line = table.stdout.decode().splitlines()[1]
            self.assertTrue(line.startswith(fields["format"]), line)
            self.assertEqual(line[len(fields["format"]):].split()[0], mapper_column, line)
            flags = re.search(r"  ([-BT4VP]{5})  ", line).group(1)
            self.assertEqual(flags[4], "P" if fields.get("playchoice") else "-", line)

    def test_folders_are_walked_as_the_window_lists_them(self):
        rom = make_rom(1, 1)
        for name in ["top.nes", "TOP2.Nes", "notes.txt", "game.nes.bak", ".hidden.nes",
                     "sub/inner.nes", "sub/deeper/deep.NES", ".secret/hidden_folder.nes"]:
            self.write(name, rom)
        os.symlink(self.folder, self.path("sub/loop"))
        cases = [
            (["info", "--json", self.folder],
             {"top.nes", "TOP2.Nes", ".hidden.nes"}),
            (["info", "-r", "--json", self.folder],
             {"top.nes", "TOP2.Nes", ".hidden.nes", "sub/inner.nes", "sub/deeper/deep.NES"}),
            (["info", "--json", self.path("notes.txt"), self.path("sub")],
             {"notes.txt", "sub/inner.nes"}),
        ]
        for args, names in cases:
            result = run(*args, timeout=20)
            self.assert_run(result, 0)
            paths = [os.path.relpath(entry["path"], self.folder)
                     for entry in json.loads(result.stdout)]
            self.assertEqual(len(paths), len(set(paths)), args)
            self.assertEqual(set(paths), names, args)

    def test_many_files_give_one_aligned_line_each(self):
        self.write("a.nes", make_rom(2, 1))
        self.write("a much longer name.nes", make_rom(16, 16, flags6=0x4B, flags7=0x11))
        result = run("info", self.path("a.nes"), self.path("a much longer name.nes"))
        self.assert_run(result, 0)
        lines = result.stdout.decode().splitlines()
        self.assertEqual(len(lines), 3)
        self.assertTrue(lines[0].startswith("Format"))
        path_column = lines[0].index("Path")
        # By path in byte order: the blank sorts before the dot.
        self.assertEqual([line[path_column:] for line in lines[1:]],
                         [self.path("a much longer name.nes"), self.path("a.nes")])
        crc_column = lines[0].index("CRC32")
        self.assertEqual(lines[2][crc_column:crc_column + 8],
                         "%08X" % zlib.crc32(rom_data(make_rom(2, 1))))

    def test_a_file_that_fails_is_reported_and_the_others_are_still_listed(self):
        good = self.write("good.nes", make_rom(1, 1))
        fifo = self.path("pipe.nes")
        os.mkfifo(fifo)
        cases = [
            ("missing.nes", None, "File not found."),
            ("short.nes", b"NES\x1a\x01\x01\x00", "Read beyond end of file."),
            ("cut.nes", make_rom(2, 1)[:20000], "Read beyond end of file."),
            ("pipe.nes", None, "Not a regular file."),
        ]
        for name, data, message in cases:
            if data is not None:
                self.write(name, data)
            path = self.path(name)
            result = run("info", "--json", path, good, timeout=10)
            self.assert_run(result, 1, stderr="%s: %s\n" % (path, message))
            entries = json.loads(result.stdout)
            # Listed by path, whatever order they were given in.
            self.assertEqual([e["path"] for e in entries], sorted([path, good]))
            failed = [e for e in entries if e["path"] == path][0]
            self.assertEqual(failed["error"], message)
            self.assertNotIn("error", [e for e in entries if e["path"] == good][0])
            plain = run("info", path, timeout=10)
            self.assert_run(plain, 1, stderr="%s: %s\n" % (path, message))

    def test_header_bytes_cannot_reach_the_terminal_as_control_codes(self):
        # A damaged signature (three bytes right) still makes a ROM whose header is shown.
        path = self.write("esc.nes", make_rom(1, 1, signature=b"N\x1bS\x1a", tail=b"\x1b]0;x\x07\x9b\x01"))
        result = run("info", "--summary", path)
        self.assertEqual(result.returncode, 0)
        self.assertNotIn(b"\x1b", result.stdout)
        self.assertNotIn(b"\x07", result.stdout)
        self.assertIn(b"HDR: N\\x1BS\\x1A", result.stdout)
        entry = json.loads(run("info", "--json", path).stdout)[0]
        self.assertEqual(entry["signature"], "N\x1bS\x1a")

    def test_json_gives_the_signature_as_its_bytes(self):
        # The summary shows a zero byte as "."; the JSON must still tell the two apart.
        for name, signature in (("zero.nes", b"NES\x00"), ("dot.nes", b"NES."), ("eof.nes", b"NES\x1a")):
            with self.subTest(name):
                path = self.write(name, make_rom(1, 1, signature=signature))
                entry = json.loads(run("info", "--json", path).stdout)[0]
                self.assertEqual(entry["signature"], signature.decode("latin-1"))

    def test_file_names_keep_their_bytes_and_cannot_steer_the_terminal(self):
        name = b"odd\xff\x1b[1m\n.nes"
        path = os.path.join(os.fsencode(self.folder), name)
        with open(path, "wb") as file:
            file.write(make_rom(1, 1))
        self.write("plain.nes", make_rom(1, 1))
        table = run("info", self.folder)
        self.assert_run(table, 0, stdout=None)
        self.assertIn(b"/odd\xff\\x1B[1m\\x0A.nes\n", table.stdout)
        self.assertNotIn(b"\x1b", table.stdout)
        entries = json.loads(run("info", "--json", path).stdout)
        self.assertEqual(os.path.basename(entries[0]["path"]), "odd\ufffd\x1b[1m\n.nes")
        self.assertEqual(base64.b64decode(entries[0]["path_base64"]), path)

    def test_progress_goes_to_standard_error_only_on_a_terminal(self):
        for i in range(3):
            self.write("g%d.nes" % i, make_rom(1, 1))
        quiet = run("info", "--json", self.folder)
        self.assert_run(quiet, 0)
        status, shown, out = run_on_terminal(self, ["info", "--json", self.folder],
                                             stdout_on_terminal=False)
        self.assertEqual(status, 0)
        self.assertIn(b"100%", shown)
        self.assertEqual(out, quiet.stdout)

    def test_progress_is_cleared_before_any_output_reaches_the_terminal(self):
        for i in range(40):
            self.write("g%02d.nes" % i, make_rom(1 + i % 3, 1))
        for args in [["info", self.folder], ["info", "--summary", self.path("g00.nes")],
                     ["info", "--json", self.folder], ["info", "--no-checksums", self.folder]]:
            quiet = run(*args)
            self.assert_run(quiet, 0)
            status, shown, _ = run_on_terminal(self, args)
            self.assertEqual(status, 0, args)
            self.assertEqual(rendered(shown), quiet.stdout.split(b"\n"), args)


class ShellUse(Case):
    """zeziver-cli among the shell's tools: stable order, names as bytes, paths from a pipe,
    errors in words, interrupts."""

    def test_files_are_listed_in_a_stable_order(self):
        rom = make_rom(1, 1)
        for name in ["b.nes", "A.nes", "a.nes", "_.nes", "sub/z.nes", "Sub2/y.nes", "10.nes",
                     "1.nes"]:
            self.write(name, rom)
        cases = [
            (["-r", self.folder], ["sub/z.nes", "Sub2/y.nes", "1.nes", "10.nes", "_.nes",
                                   "A.nes", "a.nes", "b.nes"]),
            ([self.path("b.nes"), self.path("a.nes"), self.path("A.nes"), self.path("sub")],
             ["A.nes", "a.nes", "b.nes", "sub/z.nes"]),
        ]
        for args, names in cases:
            expected = [self.path(name) for name in names]
            for form in [[], ["--json"], ["--json-lines"], ["--no-checksums"]]:
                result = run("info", *form, *args)
                self.assert_run(result, 0)
                if form and form[0].startswith("--json"):
                    text = result.stdout.decode()
                    entries = (json.loads(text) if form == ["--json"]
                               else [json.loads(line) for line in text.splitlines()])
                    paths = [entry["path"] for entry in entries]
                else:
                    lines = result.stdout.decode().splitlines()
                    column = lines[0].index("Path")
                    paths = [line[column:] for line in lines[1:]]
                self.assertEqual(paths, expected, (form, args))

    def test_json_keeps_names_that_are_not_utf8_and_folder_errors(self):
        folder = os.fsencode(self.folder)
        for name in [b"caf\xe9.nes", b"caf\xe8.nes", "café.nes".encode()]:
            with open(os.path.join(folder, name), "wb") as file:
                file.write(make_rom(1, 1))
        # A folder whose path grows past the system's limit cannot be listed.
        deep = os.open(self.folder, os.O_RDONLY)
        long_name = "d" * 250
        depth = 0
        while depth * (len(long_name) + 1) < 4200:
            os.mkdir(long_name, dir_fd=deep)
            inner = os.open(long_name, os.O_RDONLY, dir_fd=deep)
            os.close(deep)
            deep = inner
            depth += 1
        os.close(deep)
        unlisted = next(path for path in (os.path.join(self.folder, *[long_name] * level)
                                          for level in range(1, depth + 1))
                        if len(path) >= os.pathconf("/", "PC_PATH_MAX"))
        self.addCleanup(subprocess.run, ["rm", "-rf", os.path.join(self.folder, long_name)])
        for form in ["--json", "--json-lines"]:
            result = run("info", "-r", form, self.folder)
            self.assertEqual(result.returncode, 1)
            text = result.stdout.decode()
            entries = (json.loads(text) if form == "--json"
                       else [json.loads(line) for line in text.splitlines()])
            self.assertEqual(entries[0], {"path": unlisted, "error": "File name too long."}, form)
            named = entries[1:]
            self.assertEqual([os.path.basename(e["path"]) for e in named],
                             ["café.nes", "caf\ufffd.nes", "caf\ufffd.nes"])
            self.assertNotIn("path_base64", named[0])
            self.assertEqual([base64.b64decode(e["path_base64"]) for e in named[1:]],
                             [os.path.join(folder, b"caf\xe8.nes"), os.path.join(folder, b"caf\xe9.nes")])
            self.assertIn("crc32", named[1])
            self.assertEqual(result.stderr.decode(), "%s: File name too long.\n" % unlisted)

    def test_no_checksums_reads_the_header_only(self):
        full = make_rom(2, 1)
        cut = self.write("cut.nes", full[:16])
        result = run("info", "--no-checksums", "--json", cut)
        self.assert_run(result, 0)
        entry = json.loads(result.stdout)[0]
        self.assertEqual(entry["prg_kb"], 32)
        self.assertNotIn("crc32", entry)
        self.assertNotIn("sha1", entry)
        table = run("info", "--no-checksums", cut)
        self.assert_run(table, 0)
        heading, row = table.stdout.decode().splitlines()
        self.assertNotIn("CRC32", heading)
        self.assertTrue(row.endswith(cut), row)
        self.assert_run(run("info", cut), 1, stdout=None, stderr="%s: Read beyond end of file.\n" % cut)

    def test_paths_from_a_file_or_standard_input(self):
        names = ["b.nes", "a b.nes", "new\nline.nes"]
        for name in names:
            self.write(name, make_rom(1, 1))
        paths = [self.path(name) for name in names]
        expected = sorted(paths)
        list_file = self.write("list.txt", "".join(p + "\n" for p in paths[:2]).encode())
        cases = [
            (["--files-from", list_file], None, sorted(paths[:2])),
            (["--files-from", "-"], "\n".join(paths[:2]).encode(), sorted(paths[:2])),
            (["--files-from", "-", "-0"], b"\0".join(os.fsencode(p) for p in paths) + b"\0",
             expected),
            (["-0", "--files-from", "-", paths[0]], os.fsencode(paths[2]), sorted([paths[0], paths[2]])),
        ]
        for args, stdin, listed in cases:
            result = run("info", "--json", *args, stdin=stdin)
            self.assert_run(result, 0)
            self.assertEqual([e["path"] for e in json.loads(result.stdout)], listed, args)
        missing = self.path("nolist.txt")
        self.assert_run(run("info", "--files-from", missing), 1, "",
                        "%s: File not found.\n" % missing)
        self.assertEqual(run("info").returncode, 2)

    def test_every_error_in_words(self):
        rom = self.write("Game.nes", make_rom(1, 1))
        os.mkfifo(self.path("pipe.nes"))
        os.symlink("loop.nes", self.path("loop.nes"))
        os.mkdir(self.path("folder.nes"))
        long_name = self.path("x" * 300 + ".nes")
        rows = [
            (["info", self.path("pipe.nes")], "%s: Not a regular file.\n" % self.path("pipe.nes")),
            (["info", "--json", "/dev/null"], "/dev/null: Not a regular file.\n"),
            (["split", self.path("folder.nes")], "%s: Not a regular file.\n" % self.path("folder.nes")),
            (["info", self.path("loop.nes")],
             "%s: Too many levels of symbolic links.\n" % self.path("loop.nes")),
            (["info", long_name], "%s: File name too long.\n" % long_name),
            (["split", rom, "-o", rom], "%s: Not a folder.\n" % rom),
            (["multi", "-o", rom, rom, rom], "%s: Not a folder.\n" % rom),
            (["splice", "--force", rom, rom, "-o", self.path("folder.nes")],
             "%s: Is a directory.\n" % self.path("folder.nes")),
        ]
        for args, message in rows:
            result = run(*args, cwd=self.folder, timeout=10)
            self.assertEqual(result.returncode, 1, args)
            self.assertEqual(result.stderr.decode(), message, args)
        # A closed pipe on standard output, SIGPIPE ignored as some shells and services do.
        self.write("many.nes", make_rom(1, 1))
        reader, writer = os.pipe()
        os.close(reader)
        process = subprocess.run([PROGRAM, "info", "--json", self.folder], stdout=writer,
                                 stderr=subprocess.PIPE, timeout=20,
                                 preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        os.close(writer)
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr.decode(), "zeziver-cli: Broken pipe.\n")

    def test_an_interrupt_removes_the_file_being_written(self):
        # Sparse pieces: large to write, cheap to make.
        pieces = []
        for name in ["h.bin", "p.bin", "c.bin"]:
            path = self.write(name, b"")
            os.truncate(path, 16 if name == "h.bin" else 1024 * 1024 * 1024)
            pieces.append(path)
        for signal_number, status in [(signal.SIGINT, 130), (signal.SIGTERM, 143)]:
            process = subprocess.Popen([PROGRAM, "splice", "--force", *pieces, "-o",
                                        self.path("out.nes")], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE)
            deadline = time.monotonic() + 30
            while not any(".zeziver-" in name for name in os.listdir(self.folder)):
                self.assertIsNone(process.poll(), "the splice ended before it was interrupted")
                self.assertLess(time.monotonic(), deadline)
                time.sleep(0.001)
            process.send_signal(signal_number)
            process.communicate(timeout=30)
            self.assertEqual(process.returncode, status)
            self.assertEqual(sorted(os.listdir(self.folder)), ["c.bin", "h.bin", "p.bin"])

    def test_the_table_escapes_what_could_be_mistaken_for_an_escape(self):
        rows = [
            (b"new\nline.nes", b"new\\x0Aline.nes"),
            (b"text\\x0A.nes", b"text\\\\x0A.nes"),
            (b"c1\x9b\xff.nes", b"c1\\x9B\xff.nes"),
            ("c1 as text \u009b.nes".encode(), b"c1 as text \\xC2\\x9B.nes"),
            ("caf\u00e9.nes".encode(), "caf\u00e9.nes".encode()),
        ]
        for name, shown in rows:
            path = os.path.join(os.fsencode(self.folder), name)
            with open(path, "wb") as file:
                file.write(make_rom(1, 1))
            result = run("info", path)
            self.assert_run(result, 0, stdout=None)
            self.assertTrue(result.stdout.endswith(b"/" + shown + b"\n"), result.stdout)
            os.remove(path)


class Clean(Case):
    def test_cleans_dirty_headers_in_place_and_leaves_the_rest(self):
        dirty = make_rom(2, 1, flags6=0x10, flags7=0x44, tail=b"iskDude!", extra=b"tail")
        # Dirty but not archaic (bytes 12-15 zero), so byte 7 keeps its VS and PlayChoice flags.
        vs_dirty = make_rom(1, 1, flags7=0x0F, tail=bytes([9, 3, 0, 1, 0, 0, 0, 0]),
                            signature=b"NEZ\x1a")
        clean = make_rom(2, 1, flags7=0x10, tail=bytes([1, 1, 0, 0, 0, 0, 0, 0]))
        rows = [
            ("dirty.nes", dirty, b"NES\x1a\x02\x01\x10\x00" + bytes(8)),
            ("vs.nes", vs_dirty, b"NES\x1a\x01\x01\x01\x03" + bytes(8)),
            ("clean.nes", clean, clean[:16]),
        ]
        for name, rom, _ in rows:
            self.write(name, rom)
        paths = [self.path(name) for name, _, _ in rows]
        dry = run("clean", "--dry-run", *paths)
        self.assert_run(dry, 0, "would clean %s: 44 69 73 6B 44 75 64 65 21 -> 00 00 00 00 00 00 00 00 00\n"
                        "would clean %s: 0F 09 03 00 01 00 00 00 00 -> 03 00 00 00 00 00 00 00 00\n"
                        % (paths[0], paths[1]))
        for name, rom, _ in rows:
            self.assertEqual(self.read(name), rom)
        self.assert_run(run("clean", *paths), 0, dry.stdout.decode().replace("would clean", "cleaned"))
        for name, rom, header in rows:
            self.assertEqual(self.read(name), header + rom[16:], name)

    def test_a_missing_file_fails_and_the_others_are_cleaned(self):
        rom = make_rom(1, 1, flags7=0x04)
        path = self.write("d.nes", rom)
        missing = self.path("gone.nes")
        result = run("clean", missing, path)
        self.assert_run(result, 1, stdout=None, stderr="%s: File not found.\n" % missing)
        self.assertEqual(self.read("d.nes")[7], 0)


    def test_files_that_are_no_rom_are_refused_and_kept(self):
        dump = bytes(random.Random(7).randrange(256) for _ in range(32 * KB))
        rows = [
            ("dump.nes", dump),
            ("notes.NES", b"Dear diary, today I cleaned a cartridge.\n"),
        ]
        for name, data in rows:
            self.write(name, data)
        dirty = self.write("dirty.nes", make_rom(1, 1, flags7=0x44, tail=b"iskDude!"))
        paths = [self.path(name) for name, _ in rows]
        result = run("clean", *paths, dirty)
        self.assert_run(result, 1, stdout="cleaned %s: 44 69 73 6B 44 75 64 65 21 -> "
                        "00 00 00 00 00 00 00 00 00\n" % dirty,
                        stderr="".join("%s: Not an iNES ROM.\n" % path for path in paths))
        for name, data in rows:
            self.assertEqual(self.read(name), data, name)

    def test_playchoice_and_a_nes2_file_cut_short_keep_their_bytes(self):
        playchoice = make_rom(1, 1, flags7=0x02, tail=bytes([1]) + bytes(7))
        # Mapper 300, submapper 1, 8 KB PRG RAM, PAL, an expansion device; one byte short.
        nes2 = make_rom(1, 1, flags6=0xC1, flags7=0x28,
                        tail=bytes([0x11, 0, 0x07, 0, 1, 0, 0, 1]))[:-1]
        dirty_playchoice = make_rom(1, 1, flags7=0x16, tail=bytes([1, 2]) + bytes(6))
        self.write("pc.nes", playchoice)
        self.write("cut.nes", nes2)
        self.write("dirty.nes", dirty_playchoice)
        result = run("clean", self.path("pc.nes"), self.path("cut.nes"), self.path("dirty.nes"))
        self.assert_run(result, 0, "cleaned %s: 16 01 02 00 00 00 00 00 00 -> "
                        "12 00 00 00 00 00 00 00 00\n" % self.path("dirty.nes"))
        self.assertEqual(self.read("pc.nes"), playchoice)
        self.assertEqual(self.read("cut.nes"), nes2)

    def test_random_files_are_refused_whole_or_change_only_what_cleaning_changes(self):
        before = write_random_files(self, 150)
        result = run("clean", *before)
        refused = assert_changed_only(self, before, result, set(range(4)) | set(range(7, 16)))
        self.assertGreater(refused, 10)
        self.assertLess(refused, 140)


class Set(Case):
    def test_zero_bytes_of_the_signature_stay_zero(self):
        rom = make_rom(2, 1, signature=b"NES\x00")
        path = self.write("zero.nes", rom)
        result = run("set", path, "--battery", "on")
        after = rom[:6] + b"\x03" + rom[7:]
        self.assert_run(result, 0, "%s: %s -> %s\n" % (
            path, " ".join("%02X" % b for b in rom[:16]), " ".join("%02X" % b for b in after[:16])))
        self.assertEqual(self.read("zero.nes"), after)

    def test_a_file_that_is_no_rom_is_refused_and_kept(self):
        dump = bytes(random.Random(3).randrange(256) for _ in range(32 * KB))
        path = self.write("dump.nes", dump)
        self.assert_run(run("set", path, "--battery", "on"), 1, stdout="",
                        stderr="%s: Not an iNES ROM.\n" % path)
        self.assertEqual(self.read("dump.nes"), dump)

    def test_random_files_are_refused_whole_or_change_only_the_header(self):
        before = write_random_files(self, 150)
        result = run("set", *before, "--battery", "on")
        refused = assert_changed_only(self, before, result, set(range(16)))
        self.assertGreater(refused, 10)
        self.assertLess(refused, 140)

    def test_fields_are_built_as_the_advanced_panel_builds_them(self):
        base = make_rom(2, 1, extra=b"after")
        rows = [
            (["--mapper", "65"], {6: 0x11, 7: 0x40}),
            (["--prg-kb", "100"], {4: 0x06}),
            (["--prg-kb", "5000", "--chr-kb", "$10"], {4: 0xFF, 5: 0x02}),
            (["--mapper", "300"], {6: 0xF1, 7: 0xF0}),
            (["--mirroring", "h", "--battery", "on", "--trainer", "on"], {6: 0x06}),
            (["--mirroring", "4"], {6: 0x09}),
            (["--region", "pal", "--ram-kb", "16", "--vs", "on"], {7: 0x01, 8: 0x02, 9: 0x01}),
            (["--signature", "NE"], {2: 0x00, 3: 0x00}),
        ]
        for args, changed in rows:
            path = self.write("game.nes", base)
            expected = bytearray(base)
            for offset, value in changed.items():
                expected[offset] = value
            result = run("set", path, *args)
            self.assert_run(result, 0, "%s: %s -> %s\n" % (
                path, " ".join("%02X" % b for b in base[:16]),
                " ".join("%02X" % b for b in expected[:16])))
            self.assertEqual(self.read("game.nes"), bytes(expected), args)

    def test_an_unchanged_header_is_not_written(self):
        path = self.write("game.nes", make_rom(2, 1))
        before = os.stat(path).st_mtime_ns
        result = run("set", path, "--prg-kb", "32", "--mirroring", "v")
        self.assert_run(result, 0, "%s: unchanged\n" % path)
        self.assertEqual(os.stat(path).st_mtime_ns, before)

    def test_refusals(self):
        path = self.write("game.nes", make_rom(2, 1))
        dirty = self.write("dirty.nes", make_rom(2, 1, flags7=0x44, tail=b"iskDude!"))
        nes2 = self.write("nes2.nes", make_rom(2, 1, flags7=0x08))
        rows = [
            (["set", path, "--prg-kb", "-1"], 2, "zeziver-cli: '-1' is not a valid integer value.\n"),
            (["set", path, "--mapper", "12x"], 2, "zeziver-cli: '12x' is not a valid integer value.\n"),
            (["set", path], 2, "zeziver-cli: Nothing to set: give at least one field.\n"),
            # An unset shell variable: no field is set to zero for it.
            (["set", path, "--prg-kb", ""], 2, "zeziver-cli: The value of --prg-kb is empty.\n"),
            (["set", path, "--mapper", "", "--battery", "on"], 2,
             "zeziver-cli: The value of --mapper is empty.\n"),
            (["set", path, "--signature", ""], 2,
             "zeziver-cli: The value of --signature is empty.\n"),
            (["set", path, "--battery", "yes"], 2, None),
            (["set", nes2, "--battery", "on"], 1,
             "%s: The header is NES 2.0: set writes iNES headers only.\n" % nes2),
            (["set", dirty, "--region", "pal"], 1,
             "%s: The header is dirty: clean it before setting the VS flag, the RAM size, the "
             "region or the mapper's high digit.\n" % dirty),
        ]
        for args, status, message in rows:
            before = self.read("game.nes"), self.read("dirty.nes"), self.read("nes2.nes")
            result = run(*args)
            self.assertEqual(result.returncode, status, args)
            self.assertEqual(result.stdout, b"")
            if message is not None:
                self.assertTrue(result.stderr.decode().startswith(message), result.stderr)
            if status == 2:
                self.assertIn(b"Usage: zeziver-cli set", result.stderr)
            self.assertEqual((self.read("game.nes"), self.read("dirty.nes"), self.read("nes2.nes")),
                             before)
        # In a dirty header the low digit of the mapper still reaches byte 6.
        self.assert_run(run("set", dirty, "--mapper", "6"), 0, stdout=None)
        self.assertEqual(self.read("dirty.nes")[6:8], b"\x61\x44")


class Split(Case):
    def test_images_are_the_rom_slices_repeated_for_the_chip(self):
        plain = make_rom(2, 1)
        trainer = make_rom(3, 0, flags6=0x02, trainer=True)
        rows = [
            ("Game.nes", plain, [], {"Game_prg.bin": plain[16:16 + 32 * KB],
                                     "Game_chr.bin": plain[16 + 32 * KB:]}),
            ("Game.nes", plain, ["--prg-chip", "27C010", "--chr-chip", "128k", "--header"],
             {"Game_hdr.bin": plain[:16], "Game_prg_x4.bin": plain[16:16 + 32 * KB] * 4,
              "Game_chr_x2.bin": plain[16 + 32 * KB:] * 2}),
            ("a.b.nes", plain, ["--prg-chip", "128k", "--chr-chip", "27xx64"],
             {"a.b_prg.bin": plain[16:16 + 32 * KB], "a.b_chr.bin": plain[16 + 32 * KB:]}),
            ("t.nes", trainer, ["--prg-chip", "2M", "--chr-chip", "1M"],
             {"t_prg_x5.bin": trainer[528:528 + 48 * KB] * 5}),
        ]
        for name, rom, args, files in rows:
            work = tempfile.mkdtemp(dir=self.folder)
            out = os.path.join(work, "out")
            os.mkdir(out)
            rom_path = os.path.join(work, name)
            with open(rom_path, "wb") as file:
                file.write(rom)
            order = sorted(files, key=lambda f: ("_hdr" not in f, "_chr" in f))
            result = run("split", rom_path, "-o", out, *args)
            self.assert_run(result, 0, "".join(os.path.join(out, f) + "\n" for f in order))
            self.assertEqual(sorted(os.listdir(out)), sorted(files))
            for file_name, data in files.items():
                with open(os.path.join(out, file_name), "rb") as file:
                    self.assertEqual(file.read(), data, file_name)

    def test_data_after_the_chr_goes_to_a_rest_file_and_splices_back(self):
        nes2_8k = (b"NES\x1a" + bytes([0x34, 1, 0x00, 0x08, 0, 0x0F, 0, 0, 0, 0, 0, 0]) +
                   bytes((i * 11) & 0xFF for i in range(8 * KB)) + bytes(range(256)) * 32)
        rows = [
            ("title", make_rom(2, 1, extra=b"A TITLE" * 18), ["g_hdr.bin", "g_prg.bin", "g_chr.bin",
                                                          "g_rest.bin"]),
            ("PlayChoice INST-ROM", make_rom(8, 8, flags7=0x02, extra=bytes(range(256)) * 33),
             ["g_hdr.bin", "g_prg.bin", "g_chr.bin", "g_rest.bin"]),
            ("trainer and title", make_rom(1, 0, trainer=True, extra=b"TITLE"),
             ["g_hdr.bin", "g_prg.bin", "g_rest.bin"]),
            ("NES 2.0 8 KB PRG: one copy on the smallest chip", nes2_8k,
             ["g_hdr.bin", "g_prg.bin", "g_chr.bin"]),
        ]
        for what, rom, files in rows:
            work = tempfile.mkdtemp(dir=self.folder)
            path = os.path.join(work, "g.nes")
            with open(path, "wb") as file:
                file.write(rom)
            result = run("split", path, "--header", "-o", work)
            self.assert_run(result, 0, "".join(os.path.join(work, f) + "\n" for f in files))
            pieces = [os.path.join(work, f) for f in files if f != "g_rest.bin"]
            if "g_rest.bin" in files:
                pieces += ["--rest", os.path.join(work, "g_rest.bin")]
            back = os.path.join(work, "back.nes")
            self.assert_run(run("splice", *pieces, "-o", back), 0, "")
            with open(back, "rb") as file:
                self.assertEqual(file.read(), rom, what)

    def test_images_replace_earlier_ones_all_or_none(self):
        rom = self.write("g.nes", make_rom(2, 1))
        out = os.path.join(self.folder, "out")
        os.mkdir(out)
        for name in ["g_hdr.bin", "g_prg.bin"]:
            with open(os.path.join(out, name), "wb") as file:
                file.write(b"earlier " + name.encode())
        os.mkdir(os.path.join(out, "g_chr.bin"))
        result = run("split", rom, "--header", "-o", out)
        # An output name that is a folder is told in the system's words, as for one file.
        self.assert_run(result, 1, "", "%s: Is a directory.\n" % os.path.join(out, "g_chr.bin"))
        for name in ["g_hdr.bin", "g_prg.bin"]:
            with open(os.path.join(out, name), "rb") as file:
                self.assertEqual(file.read(), b"earlier " + name.encode())
        self.assertEqual(sorted(os.listdir(out)), ["g_chr.bin", "g_hdr.bin", "g_prg.bin"])

    def test_default_output_is_the_current_folder(self):
        rom = make_rom(1, 1)
        self.write("g.nes", rom)
        self.assert_run(run("split", "g.nes", cwd=self.folder), 0, "./g_prg.bin\n./g_chr.bin\n")
        self.assertEqual(self.read("g_prg.bin"), rom[16:16 + 16 * KB])

    def test_failures(self):
        self.write("noprg.nes", make_rom(0, 1))
        self.write("short.nes", make_rom(2, 1)[:30000])
        rows = [
            (["split", self.path("noprg.nes")], 1,
             "%s: This ROM has no PRG data to split.\n" % self.path("noprg.nes")),
            (["split", self.path("short.nes"), "--header"], 1,
             "%s: Read beyond end of file.\n" % self.path("short.nes")),
            (["split", self.path("missing.nes")], 1, "%s: File not found.\n" % self.path("missing.nes")),
            (["split", self.path("short.nes"), "-o", self.path("nowhere")], 1,
             "%s: File not found.\n" % self.path("nowhere")),
            (["split", self.path("short.nes"), "--prg-chip", "64k"], 2, None),
            (["split", self.path("short.nes"), "--chr-chip", "32M"], 2, None),
            (["split"], 2, None),
        ]
        for args, status, message in rows:
            result = run(*args, cwd=self.folder)
            self.assertEqual(result.returncode, status, args)
            if message is not None:
                self.assertEqual(result.stderr.decode(), message)
            else:
                self.assertIn(b"Usage: zeziver-cli split", result.stderr)
        self.assertEqual(sorted(os.listdir(self.folder)), ["noprg.nes", "short.nes"])


class Splice(Case):
    def test_split_then_splice_gives_back_the_rom(self):
        for rom in [make_rom(2, 1, flags6=0x23), make_rom(4, 0)]:
            path = self.write("g.nes", rom)
            self.assert_run(run("split", path, "--header", "-o", self.folder), 0, stdout=None)
            parts = [self.path("g_hdr.bin"), self.path("g_prg.bin")]
            if rom[5]:
                parts.append(self.path("g_chr.bin"))
            self.assert_run(run("splice", *parts, "-o", self.path("back.nes")), 0, "")
            self.assertEqual(self.read("back.nes"), rom)
            for part in parts:
                os.remove(part)

    def test_joins_whole_files_and_may_replace_an_input(self):
        header = self.write("h.bin", b"HEADER-OF-ANY-LENGTH")
        prg = self.write("p.bin", b"P" * 40000)
        self.assert_run(run("splice", "--force", header, prg, "-o", prg), 0, "")
        self.assertEqual(self.read("p.bin"), b"HEADER-OF-ANY-LENGTH" + b"P" * 40000)

    def test_pieces_that_disagree_with_their_header_wait_for_force(self):
        rom = make_rom(2, 1)
        header = self.write("h.bin", rom[:16])
        prg = self.write("p.bin", rom[16:16 + 16 * KB])
        chr_data = self.write("c.bin", rom[16 + 32 * KB:])
        out = self.path("out.nes")
        result = run("splice", header, prg, chr_data, "-o", out)
        self.assert_run(result, 1, "", "%s: The PRG file holds 16384 bytes, the header gives "
                        "32768 bytes. Nothing was written; --force splices anyway.\n" % out)
        self.assertFalse(os.path.exists(out))
        self.assert_run(run("splice", "--force", header, prg, chr_data, "-o", out), 0, "")
        self.assertEqual(self.read("out.nes"), rom[:16 + 16 * KB] + rom[16 + 32 * KB:])

    def test_a_header_file_that_is_no_header_waits_for_force(self):
        prg = self.write("p.bin", b"P" * 32 * KB)
        out = self.path("out.nes")
        size_line = "The header file holds %d bytes, a header file 16 (528 with a trainer). "
        signature_line = "The header file does not begin with NES and 1Ah. "
        rows = [
            (b"", size_line % 0 + signature_line),
            (make_rom(2, 0)[:15], size_line % 15),
            (b"Dumped by me, 2024\n", size_line % 19 + signature_line),
        ]
        for header_bytes, reasons in rows:
            header = self.write("h.bin", header_bytes)
            self.assert_run(run("splice", header, prg, "-o", out), 1, "",
                            "%s: %sNothing was written; --force splices anyway.\n" % (out, reasons))
            self.assertFalse(os.path.exists(out))
            self.assert_run(run("splice", "--force", header, prg, "-o", out), 0, "")
            self.assertEqual(self.read("out.nes"), header_bytes + b"P" * 32 * KB)
            os.remove(out)

    def test_a_missing_input_is_named_and_nothing_is_written(self):
        header = self.write("h.bin", bytes(16))
        missing = self.path("nothing.bin")
        out = self.path("out.nes")
        for args in [(header, missing), (missing, header), (header, header, missing)]:
            result = run("splice", *args, "-o", out)
            self.assert_run(result, 1, "", "%s: File not found.\n" % missing)
            self.assertFalse(os.path.exists(out))
        self.assertEqual(run("splice", header).returncode, 2)


class Multi(Case):
    def games(self):
        return [self.write("a.nes", make_rom(2, 1)), self.write("b.nes", make_rom(1, 1)),
                self.write("c.nes", make_rom(2, 0))]

    def test_slots_as_the_multi_panel_builds_them(self):
        a, b, c = (rom_data(make_rom(*sizes)) for sizes in [(2, 1), (1, 1), (2, 0)])
        a_prg, a_chr, b_prg, b_chr, c_prg = a[:32 * KB], a[32 * KB:], b[:16 * KB], b[16 * KB:], c
        rows = [
            ([], a_prg + b_prg * 2 + c_prg, a_chr + b_chr + bytes(8 * KB),
             "1MBit [27xx010]", 32, "256kBit [27xx256]", 8),
            (["--prg-chip", "4M"], a_prg * 4 + b_prg * 8 + c_prg * 4, a_chr + b_chr + bytes(8 * KB),
             "4MBit [27xx040]", 128, "256kBit [27xx256]", 8),
            (["--prg-chip", "27C128", "--chr-chip", "1M"], a_prg + b_prg * 2 + c_prg,
             a_chr * 4 + b_chr * 4 + bytes(32 * KB), "1MBit [27xx010]", 32, "1MBit [27xx010]", 32),
        ]
        for args, prg, chr_image, prg_chip, prg_slot, chr_chip, chr_slot in rows:
            out = tempfile.mkdtemp(dir=self.folder)
            result = run("multi", "-o", out, *args, *self.games())
            self.assert_run(result, 0, "%s: 3 slots of %d KB for %s\n%s: 3 slots of %d KB for %s\n" % (
                os.path.join(out, "RER_Multi_prg.bin"), prg_slot, prg_chip,
                os.path.join(out, "RER_Multi_chr.bin"), chr_slot, chr_chip))
            with open(os.path.join(out, "RER_Multi_prg.bin"), "rb") as file:
                self.assertEqual(file.read(), prg, args)
            with open(os.path.join(out, "RER_Multi_chr.bin"), "rb") as file:
                self.assertEqual(file.read(), chr_image, args)

    def test_a_game_smaller_than_its_slot_fills_it_so_every_slot_starts_where_it_should(self):
        small, large = make_rom(2, 1), make_rom(3, 2)
        out = tempfile.mkdtemp(dir=self.folder)
        result = run("multi", "-o", out, self.write("s.nes", small), self.write("l.nes", large))
        self.assert_run(result, 0, "%s: 2 slots of 48 KB for 1MBit [27xx010]\n"
                                   "%s: 2 slots of 16 KB for 256kBit [27xx256]\n" % (
                                       os.path.join(out, "RER_Multi_prg.bin"),
                                       os.path.join(out, "RER_Multi_chr.bin")))
        s_data, l_data = rom_data(small), rom_data(large)
        with open(os.path.join(out, "RER_Multi_prg.bin"), "rb") as file:
            self.assertEqual(file.read(), s_data[:32 * KB] + s_data[:16 * KB] + l_data[:48 * KB])
        with open(os.path.join(out, "RER_Multi_chr.bin"), "rb") as file:
            self.assertEqual(file.read(), s_data[32 * KB:] * 2 + l_data[48 * KB:])

    def test_without_chr_image_only_the_prg_image_is_written(self):
        out = tempfile.mkdtemp(dir=self.folder)
        self.assert_run(run("multi", "--no-chr-image", "-o", out, *self.games()), 0, stdout=None)
        self.assertEqual(os.listdir(out), ["RER_Multi_prg.bin"])

    def test_a_refused_game_writes_nothing(self):
        big = self.write("big.nes", make_rom(8, 0))
        empty = self.write("empty.nes", make_rom(0, 1))
        rows = [
            ([big] * 33, '"big.nes" was not added: the list is full, its PRG slots would need '
                         'more than 4096 KB'),
            ([big, empty, big], '"empty.nes" and the file chosen after it were not added: its '
                                'header gives no PRG ROM'),
        ]
        out = tempfile.mkdtemp(dir=self.folder)
        for games, message in rows:
            result = run("multi", "-o", out, *games)
            self.assert_run(result, 1, "", "multi: %s.\n" % message)
            self.assertEqual(os.listdir(out), [])
        missing = self.path("missing.nes")
        short = self.write("short.nes", b"NES\x1a")
        self.assert_run(run("multi", "-o", out, big, missing, short), 1, "",
                        "%s: File not found.\n%s: Read beyond end of file.\n" % (missing, short))
        self.assertEqual(os.listdir(out), [])

    def test_one_game_alone_is_refused_as_the_window_refuses_it(self):
        out = tempfile.mkdtemp(dir=self.folder)
        result = run("multi", "-o", out, self.games()[0])
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertIn(b"needs at least two games", result.stderr)
        self.assertEqual(os.listdir(out), [])

    def test_cart_writes_the_playable_rom_and_with_o_the_images_too(self):
        a, b = self.write("alpha.nes", make_rom(1, 1)), self.write("beta.nes", make_rom(2, 1, 0))
        out = tempfile.mkdtemp(dir=self.folder)
        cart = os.path.join(out, "cart.nes")
        result = run("multi", "--cart", cart, "--title", "Two", "--name", "First", a, b)
        self.assert_run(result, 0, "%s: mapper 225, 2 games and the menu, PRG chip 128 KB, "
                                   "CHR chip 32 KB, NTSC\n" % cart)
        self.assertEqual(os.listdir(out), ["cart.nes"])
        rom = self.read(cart)
        self.assertEqual(len(rom), 16 + 128 * KB + 32 * KB)
        self.assertEqual(rom[:16], b"NES\x1a\x08\x04\x10\xe8" + bytes(8))
        prg = rom[16:16 + 128 * KB]
        self.assertEqual(prg[5:8], b"TWO")
        self.assertEqual(prg[33 + 2:33 + 7], b"FIRST")
        self.assertEqual(prg[33 + 30 + 2:33 + 30 + 6], b"BETA")
        self.assertEqual(prg[32 * KB:64 * KB], rom_data(make_rom(1, 1))[:16 * KB] * 2)

        result = run("multi", "--cart", cart, "--json", "-o", out, a, b)
        self.assert_run(result, 0, stdout=None)
        plan = json.loads(result.stdout)
        self.assertEqual((plan["mapper"], plan["menu_slot"], plan["timing"]), (225, 0, "NTSC"))
        self.assertEqual([(g["slot"], g["mirroring"], g["latch_address"]) for g in plan["games"]],
                         [(1, "Vertical", "$8081"), (2, "Horizontal", "$A102")])
        self.assertEqual(sorted(os.listdir(out)),
                         ["RER_Multi_chr.bin", "RER_Multi_prg.bin", "cart.nes"])
        self.assertEqual(self.read(os.path.join(out, "RER_Multi_prg.bin")),
                         self.read(cart)[16:16 + 128 * KB])

    def test_cart_names_every_game_the_board_cannot_run_and_writes_nothing(self):
        good = self.write("good.nes", make_rom(1, 1))
        chr_ram = self.write("chr_ram.nes", make_rom(2, 0))
        mmc1 = self.write("mmc1.nes", make_rom(2, 1, 0x11))
        trainer = self.write("trainer.nes", make_rom(1, 1, trainer=True))
        out = tempfile.mkdtemp(dir=self.folder)
        result = run("multi", "--cart", os.path.join(out, "c.nes"), good, chr_ram, mmc1, trainer)
        self.assert_run(result, 1, "", "".join(
            "%s: It cannot go into a playable ROM: %s.\n" % (path, reason) for path, reason in [
                (chr_ram, "it has CHR RAM, the board has CHR ROM only"),
                (mmc1, "it uses mapper 1, the board runs NROM (mapper 0) games only"),
                (trainer, "it has a trainer, which the board cannot load")]))
        self.assertEqual(os.listdir(out), [])

    def test_cart_refuses_more_games_than_the_latch_reaches(self):
        game = self.write("g.nes", make_rom(2, 1))
        out = tempfile.mkdtemp(dir=self.folder)
        cart = os.path.join(out, "c.nes")
        result = run("multi", "--cart", cart, *[game] * 32)
        self.assert_run(result, 1, "", "%s: Too many games for a playable ROM: with slots of 32 KB "
                        "PRG and 8 KB CHR mapper 225 reaches 31 games beside the menu, the list "
                        "has 32.\n" % cart)
        self.assertEqual(os.listdir(out), [])
        self.assertEqual(run("multi", "--title", "x", "-o", out, game, game).returncode, 2)


class CommandLine(Case):
    def test_help_for_the_program_and_every_command(self):
        for command in [[], ["info"], ["clean"], ["set"], ["split"], ["splice"], ["multi"],
                        ["chips"]]:
            result = run(*command, "--help")
            self.assert_run(result, 0, stdout=None)
            self.assertIn(b"Usage: zeziver-cli", result.stdout)

    def test_usage_errors_exit_2_with_a_short_usage_line(self):
        for args in [[], ["nonsense"], ["info"], ["info", "--bogus", "x"], ["split", "a", "b"],
                     ["multi", "a.nes"], ["chips", "extra"]]:
            result = run(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertEqual(result.stdout, b"")
            lines = result.stderr.decode().splitlines()
            self.assertTrue(lines[0].startswith("zeziver-cli: "), lines)
            self.assertTrue(any(line.startswith("Usage: zeziver-cli") for line in lines), lines)
            self.assertLessEqual(len(lines), 4, lines)

    def test_an_unknown_command_is_named(self):
        result = run("frob", "x.nes")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode().splitlines()[0], "zeziver-cli: unknown command 'frob'")

    def test_chips_lists_both_tables(self):
        result = run("chips")
        self.assert_run(result, 0)
        lines = result.stdout.decode().splitlines()
        self.assertEqual(len(lines), 19)
        self.assertEqual(lines[1].split(), ["PRG", "0", "128kBit", "[27xx128]", "128k", "27xx128", "16"])
        self.assertEqual(lines[18].split(), ["CHR", "8", "16MBit", "[flash]", "16M", "flash", "2048"])


def help_option_names(command):
    """The names of each option that a command's help lists, "--help" left out."""
    text = run(command, "--help").stdout.decode()
    groups = []
    for line in text.splitlines():
        match = re.match(r"\s+(-[\w-]+(?:,-[\w-]+)*)", line)
        if match and "--help" not in match.group(1):
            groups.append(match.group(1).split(","))
    return groups


def help_options(command):
    """The long options a command's help lists."""
    return sorted(name for group in help_option_names(command) for name in group
                  if name.startswith("--"))


def manual_section(name):
    with open(os.path.join(SOURCE, "data", "zeziver-cli.1.in")) as file:
        text = file.read()
    return text.split(".SH " + name + "\n")[1].split("\n.SH ")[0]


COMMANDS = ["info", "clean", "set", "split", "splice", "multi", "chips"]


def gone_process_id():
    """The id of a process that has ended."""
    child = subprocess.Popen(["true"])
    child.wait()
    return child.pid


class SafeWrites(Case):
    """Sets of files replaced whole, trees left as named, failures told in words."""

    def test_recursion_stays_in_the_tree_unless_links_are_followed(self):
        self.write("roms/a.nes", make_rom(1, 1))
        self.write("elsewhere/b.nes", make_rom(1, 1))
        os.symlink("../elsewhere", self.path("roms/link"))
        listed = run("info", "-r", "--no-checksums", self.path("roms")).stdout.decode()
        self.assertIn("roms/a.nes", listed)
        self.assertNotIn("b.nes", listed)
        followed = run("info", "-r", "-L", "--no-checksums", self.path("roms")).stdout.decode()
        self.assertIn("roms/link/b.nes", followed)

    def test_a_system_error_on_an_output_is_told_in_words(self):
        # The ROM's name fits; the name of its PRG image is too long for the file system.
        name = "G" * 250 + ".nes"
        self.write(name, make_rom(1, 1))
        os.makedirs(self.path("out"))
        result = run("split", name, "-o", "out", cwd=self.folder)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         "out/%s_prg.bin: File name too long.\n" % ("G" * 250))
        self.assertEqual(os.listdir(self.path("out")), [])

    def test_splice_names_the_input_that_fails(self):
        # A file that opens but cannot be read.
        self.write("p.bin", bytes(16 * KB))
        result = run("splice", "/proc/self/clear_refs", self.path("p.bin"), "--force",
                     "-o", self.path("out.nes"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(), "/proc/self/clear_refs: Invalid argument.\n")
        self.assertFalse(os.path.exists(self.path("out.nes")))

    def test_multi_says_when_it_raises_a_chip(self):
        # As split's help does: a chip picked too small is raised, and the image's line says
        # which chip it is for.
        self.assertIn("one too small is raised to the smallest that holds them",
                      " ".join(run("multi", "--help").stdout.decode().split()))
        self.assertIn("A chip too small is raised to it",
                      " ".join(run("split", "--help").stdout.decode().split()))
        self.write("a.nes", make_rom(5, 10))
        self.write("b.nes", make_rom(2, 1))
        result = run("multi", "a.nes", "b.nes", "--prg-chip", "27C512", "-o", ".", cwd=self.folder)
        self.assert_run(result, 0, stdout=None)
        self.assertEqual(result.stdout.decode().splitlines()[0],
                         "./RER_Multi_prg.bin: 2 slots of 80 KB for 2MBit [27xx020]")

    def test_a_split_leaves_no_piece_of_an_earlier_split_of_the_name(self):
        os.makedirs(self.path("chips"))
        self.write("Game.nes", make_rom(2, 1) + b"a title after the CHR data")
        self.assert_run(run("split", "Game.nes", "--header", "-o", "chips", cwd=self.folder), 0,
                        "chips/Game_hdr.bin\nchips/Game_prg.bin\nchips/Game_chr.bin\n"
                        "chips/Game_rest.bin\n")
        # A plain ROM of the same name: the rest file of the earlier split must not stay.
        self.write("Game.nes", make_rom(2, 0))
        self.assert_run(run("split", "Game.nes", "--header", "-o", "chips", cwd=self.folder), 0,
                        "chips/Game_hdr.bin\nchips/Game_prg.bin\n")
        self.assertEqual(sorted(os.listdir(self.path("chips"))), ["Game_hdr.bin", "Game_prg.bin"])
        self.assertEqual(sorted(os.listdir(os.path.join(self.data, "Trash", "files"))),
                         ["Game_chr.bin", "Game_rest.bin"])
        spliced = run("splice", "chips/Game_hdr.bin", "chips/Game_prg.bin", "--rest",
                      "chips/Game_rest.bin", "-o", "again.nes", cwd=self.folder)
        self.assertEqual(spliced.returncode, 1)
        self.assertFalse(os.path.exists(self.path("again.nes")))

    def test_a_start_given_the_folder_puts_an_unfinished_set_back(self):
        # A split killed between its renames on a stick without hard links: the new PRG image
        # in place, the earlier one kept aside, the new CHR image still under its hidden name.
        pid = gone_process_id()
        previous = ".g_prg.bin.zeziver-old-%d-2" % pid
        temporaries = [".g_prg.bin.zeziver-%d-0" % pid, ".g_chr.bin.zeziver-%d-1" % pid]
        self.write("chips/g_prg.bin", b"new prg")
        self.write("chips/" + previous, b"earlier prg")
        self.write("chips/g_chr.bin", b"earlier chr")
        self.write("chips/" + temporaries[1], b"new chr")
        fields = ["", "g_prg.bin", temporaries[0], previous,
                  "", "g_chr.bin", temporaries[1], ".g_chr.bin.zeziver-old-%d-3" % pid]
        self.write("chips/.zeziver-set-%d-4" % pid,
                   b"zeziver output set 1\n" + b"".join(f.encode() + b"\0" for f in fields) +
                   b"end\0")
        self.assert_run(run("info", self.path("chips")), 0, stdout=None)
        self.assertEqual(sorted(os.listdir(self.path("chips"))), ["g_chr.bin", "g_prg.bin"])
        self.assertEqual(self.read("chips/g_prg.bin"), b"earlier prg")
        self.assertEqual(self.read("chips/g_chr.bin"), b"earlier chr")


class Documents(Case):
    """The README, the help, the manual and the completion say what the program does."""

    def readme_fixture(self):
        """The ROMs the README's examples run on."""
        self.write("roms/Game.nes", make_rom(2, 1))
        self.write("roms/Dude.nes", make_rom(8, 16, flags6=0x40, flags7=0x44, tail=b"iskDude!"))
        self.write("roms/hacks/Quest.nes", make_rom(16, 16, flags6=0x12, tail=bytes([1, 0, 0, 0, 0, 0, 0, 0])))
        self.write("roms/nes2/Twin.nes", make_rom(8, 16, flags6=0x43, flags7=0x08,
                                                  tail=bytes([0x10, 0, 0x70, 0, 0, 0, 0, 0])))

    def test_every_manual_example_runs(self):
        examples = manual_section("EXAMPLES").split(".nf\n")[1].split("\n.fi")[0]
        self.readme_fixture()
        shutil.copy(self.path("roms/Game.nes"), self.path("Game.nes"))
        environment = dict(os.environ, HOME=self.folder,
                           PATH=os.path.dirname(PROGRAM) + os.pathsep + os.environ["PATH"])
        for line in examples.splitlines():
            command = line.replace("\\-", "-")
            result = subprocess.run(["bash", "-c", command], cwd=self.folder, env=environment,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
            self.assertEqual((result.returncode, result.stderr.decode()), (0, ""), command)

    def test_every_readme_command_runs_as_shown(self):
        with open(os.path.join(SOURCE, "README.md")) as file:
            readme = file.read()
        # The first block: the examples of info, clean, split and splice on the ROMs below.
        blocks = re.findall(r"```console\n(.*?)```", readme, re.S)[:1]
        self.assertTrue(blocks)
        self.readme_fixture()
        environment = dict(os.environ, PATH=os.path.dirname(PROGRAM) + os.pathsep + os.environ["PATH"])
        for block in blocks:
            steps = re.split(r"^\$ ", block, flags=re.M)[1:]
            for step in steps:
                command, _, shown = step.partition("\n")
                result = subprocess.run(["bash", "-c", command], cwd=self.folder, env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
                self.assertEqual(result.stdout.decode(), shown, command)
                # A failure is shown as one of the command's words followed by its message.
                failed = any(line.startswith(word + ": ") for word in shlex.split(command)[1:]
                             for line in shown.splitlines())
                self.assertEqual(result.returncode, 1 if failed else 0, command)

    def test_help_names_both_formats_and_fits_the_terminal(self):
        top = " ".join(run("--help").stdout.decode().split())
        self.assertIn("iNES and NES 2.0", top)
        self.assertNotIn("(iNES)", top)
        for command in [[]] + [[c] for c in COMMANDS]:
            piped = run(*command, "--help")
            self.assert_run(piped, 0, stdout=None)
            self.assertLessEqual(max(map(len, piped.stdout.decode().splitlines())), 80, command)
            status, shown, _ = run_on_terminal(self, [*command, "--help"], columns=50)
            self.assertEqual(status, 0)
            lines = shown.decode().splitlines()
            self.assertLessEqual(max(map(len, lines)), 50, (command, lines))
            # Wrapping loses no word.
            self.assertEqual(" ".join(shown.decode().split()), " ".join(piped.stdout.decode().split()))

    def test_split_help_gives_the_header_file_size(self):
        text = " ".join(run("split", "--help").stdout.decode().split())
        self.assertIn("header file (16 bytes, 528 with a trainer)", text)
        rom = make_rom(1, 1, trainer=True)
        self.write("t.nes", rom)
        self.assert_run(run("split", "--header", "t.nes", cwd=self.folder), 0, stdout=None)
        self.assertEqual(len(self.read("t_hdr.bin")), 528)

    def test_the_manual_names_every_option_and_only_installed_pages(self):
        synopsis = manual_section("SYNOPSIS").replace("\\-", "-")
        for command in COMMANDS:
            part = synopsis.split(".B zeziver-cli " + command + "\n")[1].split(".br")[0]
            words = set(re.findall(r"-[\w-]+", part))
            for names in help_option_names(command):
                self.assertTrue(words & set(names), (command, names))
        see_also = manual_section("SEE ALSO")
        pages = re.findall(r"\.BR (\S+) \((\d)\)", see_also)
        self.assertTrue(pages)
        if not os.path.isdir("/usr/share/man/man1") or not os.listdir("/usr/share/man/man1"):
            self.skipTest("this system installs no manual pages to look the names up in")
        for name, section in pages:
            self.assertTrue(any(os.path.exists("/usr/share/man/man%s/%s.%s%s" % (section, name, section, ext))
                                for ext in ["", ".gz"]), name)

    def completions(self, *words):
        script = ("source %s; COMP_WORDS=(%s); COMP_CWORD=%d; _zeziver_cli; printf '%%s\\n' \"${COMPREPLY[@]}\""
                  % (shlex.quote(os.path.join(SOURCE, "data", "zeziver-cli.bash-completion")),
                     " ".join(shlex.quote(w) for w in ("zeziver-cli",) + words), len(words)))
        result = subprocess.run(["bash", "-c", script], capture_output=True, timeout=20, cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        return [line for line in result.stdout.decode().splitlines() if line]

    def test_completion_offers_what_the_program_accepts(self):
        self.write("g.nes", make_rom(2, 1))
        self.write("h.nes", make_rom(2, 1))
        out = tempfile.mkdtemp(dir=self.folder)
        for command in COMMANDS:
            offered = [w for w in self.completions(command, "--") if w.startswith("--")]
            self.assertEqual(sorted(set(offered) - {"--help"}), help_options(command), command)
        rows = [
            ("split", "--prg-chip", lambda v: ["split", "g.nes", "--prg-chip", v, "-o", out]),
            ("split", "--chr-chip", lambda v: ["split", "g.nes", "--chr-chip", v, "-o", out]),
            ("multi", "--prg-chip", lambda v: ["multi", "-o", out, "--prg-chip", v, "g.nes", "h.nes"]),
            ("multi", "--chr-chip", lambda v: ["multi", "-o", out, "--chr-chip", v, "g.nes", "h.nes"]),
            ("set", "--mirroring", lambda v: ["set", "g.nes", "--mirroring", v]),
            ("set", "--region", lambda v: ["set", "g.nes", "--region", v]),
            ("set", "--battery", lambda v: ["set", "g.nes", "--battery", v]),
        ]
        for command, option, args in rows:
            values = self.completions(command, "x.nes", option, "")
            self.assertTrue(values, (command, option))
            for value in values:
                result = run(*args(value), cwd=self.folder)
                self.assertEqual(result.returncode, 0, (command, option, value, result.stderr))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
