; The playable multicart's menu for the mapper 225 board: a title, one line per game,
; Up/Down (or Select) move the cursor, Start runs the game. zeziver fills in the table at
; the start of the PRG ROM (the layout is src/tools/multicart_menu.h) before it puts the
; menu into slot 0 of the images.

PPUCTRL    = $2000
PPUMASK    = $2001
PPUSTATUS  = $2002
PPUSCROLL  = $2005
PPUADDR    = $2006
PPUDATA    = $2007
DMC_FREQ   = $4010
APU_STATUS = $4015
JOYPAD1    = $4016
APU_FRAME  = $4017

NAME_WIDTH  = 28
ENTRY_SIZE  = 2 + NAME_WIDTH    ; latch address (low, high), then the name
MAX_ENTRIES = 63                ; the board's 64 slots of 32 KB less the menu's own
VISIBLE     = 20                ; list lines on the screen
FIRST_ROW   = 6                 ; name table row of the first list line

BUTTON_START  = $10
BUTTON_SELECT = $20
BUTTON_UP     = $08
BUTTON_DOWN   = $04

; The launch stub lives at the top of the stack page: it has to run from RAM, since the
; latch write that selects the game swaps the ROM under the CPU.
STUB = $01F0
STUB_SIZE = 6

.segment "TABLE"
        .byte "ZZMN"
count:  .byte 0
title:  .res NAME_WIDTH, ' '
entries:
        .res MAX_ENTRIES * ENTRY_SIZE, 0

.segment "ZEROPAGE"
cursor:  .res 1     ; the chosen entry
top:     .res 1     ; the entry on the first list line
buttons: .res 1     ; pressed since the last frame
held:    .res 1     ; held in the last frame
pointer: .res 2
line:    .res 1
entry:   .res 1

.segment "CODE"

reset:
        sei
        cld
        ; Slot 0 in 32 KB mode with its own CHR bank: an emulator or a board may start
        ; with another latch value than zero.
        sta $8000
        ldx #$40
        stx APU_FRAME
        ldx #$FF
        txs
        inx
        stx PPUCTRL
        stx PPUMASK
        stx DMC_FREQ
        stx APU_STATUS
        bit PPUSTATUS
        jsr wait_vblank
        jsr clear_ram
@stack: sta $0100,x
        inx
        bne @stack
        jsr wait_vblank

        lda #$3F
        sta PPUADDR
        lda #$00
        sta PPUADDR
        ldx #0
@palette:
        lda palette,x
        sta PPUDATA
        inx
        cpx #32
        bne @palette
        jsr draw_screen
        jsr show_screen

main_loop:
        jsr wait_vblank
        jsr read_buttons
        lda buttons
        and #BUTTON_START
        beq @no_start
        jmp launch
@no_start:
        lda count
        beq main_loop
        lda buttons
        and #(BUTTON_DOWN | BUTTON_SELECT)
        beq @no_down
        jsr move_down
        jmp @moved
@no_down:
        lda buttons
        and #BUTTON_UP
        beq main_loop
        jsr move_up
@moved:
        jsr wait_vblank
        lda #0
        sta PPUMASK
        jsr draw_screen
        jsr show_screen
        jmp main_loop

; Cursor one down, from the last entry to the first.
move_down:
        ldx cursor
        inx
        cpx count
        bne :+
        ldx #0
:       stx cursor
        jmp keep_cursor_shown

; Cursor one up, from the first entry to the last.
move_up:
        ldx cursor
        bne :+
        ldx count
:       dex
        stx cursor
        ; falls through

; Scrolls the list so that the cursor's line is on the screen.
keep_cursor_shown:
        lda cursor
        cmp top
        bcs @not_above
        sta top
        rts
@not_above:
        sec
        sbc #(VISIBLE - 1)
        bcc @done
        cmp top
        bcc @done
        sta top
@done:  rts

; pointer := the entry A of the table.
entry_pointer:
        tax
        lda #<entries
        sta pointer
        lda #>entries
        sta pointer+1
        cpx #0
        beq @done
@add:   lda pointer
        clc
        adc #ENTRY_SIZE
        sta pointer
        bcc :+
        inc pointer+1
:       dex
        bne @add
@done:  rts

; The whole name table: title, the visible list lines, the keys. Rendering must be off.
draw_screen:
        lda #$20
        sta PPUADDR
        lda #$00
        sta PPUADDR
        lda #' '
        ldx #0
        ldy #3
@fill:  sta PPUDATA
        inx
        bne @fill
        dey
        bne @fill
        ldx #192
@rest:  sta PPUDATA
        dex
        bne @rest
        lda #0
        ldx #64
@attributes:
        sta PPUDATA
        dex
        bne @attributes

        lda #$20
        sta PPUADDR
        lda #$62                ; row 3, column 2
        sta PPUADDR
        ldx #0
@title: lda title,x
        sta PPUDATA
        inx
        cpx #NAME_WIDTH
        bne @title

        lda #$23
        sta PPUADDR
        lda #$62                ; row 27, column 2
        sta PPUADDR
        ldx #0
@keys:  lda keys_text,x
        sta PPUDATA
        inx
        cpx #NAME_WIDTH
        bne @keys

        lda #0
        sta line
@line:  lda top
        clc
        adc line
        sta entry
        cmp count
        bcs @done
        lda line
        clc
        adc #FIRST_ROW
        pha
        lsr a
        lsr a
        lsr a
        ora #$20
        sta PPUADDR
        pla
        and #7
        asl a
        asl a
        asl a
        asl a
        asl a
        ora #1                  ; column 1
        sta PPUADDR
        lda entry
        cmp cursor
        bne @not_chosen
        lda #'>'
        bne @mark
@not_chosen:
        lda #' '
@mark:  sta PPUDATA
        lda #' '
        sta PPUDATA
        lda entry
        jsr entry_pointer
        ldy #2
@char:  lda (pointer),y
        sta PPUDATA
        iny
        cpy #ENTRY_SIZE
        bne @char
        inc line
        lda line
        cmp #VISIBLE
        bne @line
@done:  rts

; Turns the background on at the next frame, name table 0 unscrolled.
show_screen:
        jsr wait_vblank
        lda #0
        sta PPUSCROLL
        sta PPUSCROLL
        sta PPUCTRL
        lda #%00001010
        sta PPUMASK
        rts

wait_vblank:
        bit PPUSTATUS
        bpl wait_vblank
        rts

; buttons := the buttons pressed since the last call.
read_buttons:
        lda #1
        sta JOYPAD1
        lda #0
        sta JOYPAD1
        ldx #8
@bit:   lda JOYPAD1
        lsr a
        rol entry
        dex
        bne @bit
        lda held
        eor #$FF
        and entry
        sta buttons
        lda entry
        sta held
        rts

; Leaves the game the state of a power-on as far as the menu can: NMI, rendering and sound
; off, RAM zero (but for the stub), then the stub selects the game's slot and jumps
; through the game's reset vector.
launch:
        lda #0
        sta PPUCTRL
        sta PPUMASK
        sta DMC_FREQ
        sta APU_STATUS
        lda #$40
        sta APU_FRAME
        lda cursor
        jsr entry_pointer
        ldy #0
        lda (pointer),y
        sta STUB+1
        iny
        lda (pointer),y
        sta STUB+2
        lda #$8D                ; sta absolute: the write of the game's latch address
        sta STUB
        lda #$6C                ; jmp (indirect)
        sta STUB+3
        lda #$FC
        sta STUB+4
        lda #$FF
        sta STUB+5
        jsr clear_ram
@stack: sta $0100,x
        inx
        cpx #<STUB
        bne @stack
        ldx #STUB_SIZE
@after: sta STUB,x
        inx
        cpx #$10
        bne @after
        ldx #0
        ldy #0
        jmp STUB

; Zeroes RAM but for the stack page; returns A = X = 0.
clear_ram:
        lda #0
        tax
@clear: sta $0000,x
        sta $0200,x
        sta $0300,x
        sta $0400,x
        sta $0500,x
        sta $0600,x
        sta $0700,x
        inx
        bne @clear
        rts

nmi:
irq:
        rti

.segment "RODATA"
palette:
        .byte $0F, $30, $10, $00, $0F, $30, $10, $00, $0F, $30, $10, $00, $0F, $30, $10, $00
        .byte $0F, $30, $10, $00, $0F, $30, $10, $00, $0F, $30, $10, $00, $0F, $30, $10, $00
keys_text:
        .byte "UP/DOWN: CHOOSE  START: PLAY"

.segment "VECTORS"
        .word nmi, reset, irq

.segment "CHARS"
        .res $20 * 16, 0        ; tiles $00-$1F stay blank
        .include "menu_font.inc"
