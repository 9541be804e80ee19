# Renders the program's SVG icon and pictures as the Windows resources the .rc file names, white
# under the pictures and the icon's own transparency kept, at the sizes the Qt windows use.
# Usage: cmake -DSOURCE=resources -DOUT=dir -DRSVG=rsvg-convert -DCONVERT=convert -P RenderImages.cmake
function(render svg width height png)
  execute_process(COMMAND ${RSVG} -w ${width} -h ${height} ${SOURCE}/${svg} -o ${png}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot render ${svg}")
  endif()
endfunction()

set(icon_sizes 16 24 32 48 64 96 128)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
  render(icon128.svg ${size} ${size} ${OUT}/icon${size}.png)
  list(APPEND icon_pngs ${OUT}/icon${size}.png)
endforeach()
render(bitmap137.svg 339 107 ${OUT}/bitmap137.png)
render(bitmap138.svg 132 344 ${OUT}/bitmap138.png)
foreach(step
    "${icon_pngs};${OUT}/Vrek1.ico"
    "${OUT}/bitmap137.png;-background;white;-flatten;BMP3:${OUT}/bitmap137.bmp"
    "${OUT}/bitmap138.png;-background;white;-flatten;BMP3:${OUT}/bitmap138.bmp")
  execute_process(COMMAND ${CONVERT} ${step} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot convert ${step}")
  endif()
endforeach()
