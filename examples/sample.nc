%
O1000 (SAMPLE: FACE, CONTOUR AND SLOT)
(サンプル: 外形加工とスロット加工)
/* Every kind of move is here: rapid moves, cutting moves,
   a contour under cutter compensation, moves at $FAST_FEED
   and one arc whose end point is off its circle. */
VAR $FAST_FEED = 3000
G90 G17 G40 G80
T01 M06 // end mill 10 mm
G00 X-20. Y-20. Z50.
G00 Z5.
G01 Z-2. F200.
G01 X0. Y0. F500.
G41 D07 G01 X10. Y0.
G01 X90.
G03 X100. Y10. I0. J10.
G01 Y60.
G03 X90. Y70. I-10. J0.
G01 X10.
G03 X0. Y60. I0. J-10.
G01 Y10.
G40 G01 X-20. Y-10.
G00 Z50.
G00 X120. Y0.
G01 Z-1. F$FAST_FEED
G01 X120. Y60.
G01 X150. Y60. F400.
G02 X170. Y40. I0. J-20.
G01 Y20.
G02 X150. Y0.5 I-20. J0. (THE END POINT IS OFF THE CIRCLE)
G01 X130.
G91 G01 X-5. Y-5.
G90 G00 Z50.
M30
%
