# frmControls and frmInfo
target_sources(tirel_ui PRIVATE
    frmControls.h frmControls.cpp
    frmInfo.h frmInfo.cpp
)
