target_sources(tirel_ui PRIVATE
    PictureArea.h PictureArea.cpp
    Program.h Program.cpp
    frmTirelOutput.h frmTirelOutput.cpp
)

qt_add_executable(tirel main.cpp)
target_link_libraries(tirel PRIVATE tirel_ui)
