; A tiny NROM test game for the emulator tests: it draws one still screen of its own and
; stops. Assembled with -D GAME=n (1 to 3: the colours and tiles), -D HORIZONTAL=0/1 (the
; mirroring its header asks for) and -D PRG_UNITS=1/2 (16 or 32 KB, linked with nrom128.cfg or
; nrom256.cfg). The screen goes wrong under the other mirroring (the trap below overwrites
; the picture), under another game's CHR bank (other tiles) and under another PRG bank.

PPUCTRL   = $2000
PPUMASK   = $2001
PPUSTATUS = $2002
PPUSCROLL = $2005
PPUADDR   = $2006
PPUDATA   = $2007

row   = $00
index = $01

.segment "HEADER"
        .byte "NES", $1A, PRG_UNITS, 1
        .byte HORIZONTAL ^ 1            ; byte 6 bit 0: vertical mirroring
        .res 9, 0

.segment "PICTURE"
picture:
        .repeat 16, i
        .byte (i * GAME + i / 4) & 3
        .endrepeat

.segment "CODE"
reset:
        sei
        cld
        ldx #$FF
        txs
        inx
        stx PPUCTRL
        stx PPUMASK
        bit PPUSTATUS
@wait1: bit PPUSTATUS
        bpl @wait1
@wait2: bit PPUSTATUS
        bpl @wait2

        lda #$3F
        sta PPUADDR
        lda #$00
        sta PPUADDR
        ldx #0
@palette:
        lda palette,x
        sta PPUDATA
        inx
        cpx #4
        bne @palette

        ; The picture: rows of the 16 tiles, each row shifted one tile further.
        lda #$20
        sta PPUADDR
        lda #$00
        sta PPUADDR
        lda #0
        sta row
@row:   lda row
        sta index
        ldx #32
@tile:  lda index
        and #15
        tay
        lda picture,y
        sta PPUDATA
        inc index
        dex
        bne @tile
        inc row
        lda row
        cmp #30
        bne @row
        lda #0
        ldx #64
@attributes:
        sta PPUDATA
        dex
        bne @attributes

        ; The trap: the name table that the expected mirroring keeps apart from name
        ; table 0, and that the other one makes the same.
        .if HORIZONTAL
        lda #$28
        .else
        lda #$24
        .endif
        sta PPUADDR
        lda #$00
        sta PPUADDR
        lda #3
        ldx #0
        ldy #4
@trap:  sta PPUDATA
        inx
        bne @trap
        dey
        bne @trap

        bit PPUSTATUS
@wait3: bit PPUSTATUS
        bpl @wait3
        lda #0
        sta PPUSCROLL
        sta PPUSCROLL
        sta PPUCTRL
        lda #%00001010
        sta PPUMASK
@still: jmp @still

nmi:
irq:
        rti

palette:
        .if GAME = 1
        .byte $01, $21, $27, $30
        .elseif GAME = 2
        .byte $06, $16, $3A, $30
        .else
        .byte $09, $1A, $24, $0F
        .endif

.segment "VECTORS"
        .word nmi, reset, irq

.segment "CHARS"
; Tile 0 blank, 1 and 2 stripes and checks that differ per game, 3 solid.
        .res 16, 0
        .repeat 8, i
        .byte ($F0 >> (i & 3)) ^ (GAME * $11)
        .endrepeat
        .res 8, 0
        .repeat 8, i
        .byte 0
        .endrepeat
        .repeat 8, i
        .byte ((i & 1) * $FF) ^ $AA ^ (GAME << 2)
        .endrepeat
        .res 8, $FF
        .res 8, $FF
